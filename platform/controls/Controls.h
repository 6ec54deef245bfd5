// The window classes of the controls layer. Windows has them registered in every
// process; here the host registers them once at start-up (tests do so themselves).
#pragma once

void RegisterControlClasses();
