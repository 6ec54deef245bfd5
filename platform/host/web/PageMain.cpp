// The page's program, started as `prismrow` or `prismrow --script FILE` (the page writes
// a script from its address or a chosen file into its file system first): the window
// classes, the host, then the program's own entry routine. A script that cannot be read
// or has a bad line stops the start with the desktop's message and status 2.
#include "afx/afxwin.h"
#include "controls/Controls.h"
#include "host/web/PageBridge.h"
#include "host/web/PageHost.h"
#include "host/web/PageScript.h"
#include "user/Resources.h"

#include <cstring>
#include <iostream>

namespace {

int run_program(user::Host& host)
{
    user::SetHost(&host);
    char command_line[] = "";
    int status = AfxWinMain(user::ApplicationInstance(), nullptr, command_line, SW_SHOWNORMAL);
    user::SetHost(nullptr);
    return status;
}

int run_script(const char* file)
{
    host::script::Error error;
    auto reader = host::script::Reader::Open(file, &error);
    if (!reader) {
        std::cerr << error.to_string() << std::endl;
        return 2;
    }
    host::HeadlessHost headless(std::move(reader), "");
    host::PageScript page(headless);
    int status = run_program(page);
    headless.finish();
    return headless.error() ? 2 : status;
}

int run(int argc, char** argv)
{
    RegisterControlClasses();
    if (argc == 3 && std::strcmp(argv[1], "--script") == 0)
        return run_script(argv[2]);
    host::PageHost page;
    return run_program(page);
}

}

int main(int argc, char** argv)
{
    int status = run(argc, argv);
    prismrow_page_ended(status);
    return status;
}
