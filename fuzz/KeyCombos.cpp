// Any bytes as the COMBO of a `key` line. A combination that parses names a key, and
// one more modifier in front changes only that modifier; nothing else parses.
#include "FuzzCheck.h"
#include "host/script/Keys.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string combo(reinterpret_cast<const char*>(data), size);
    auto key = host::script::ParseKeyCombo(combo);
    auto with_ctrl = host::script::ParseKeyCombo("ctrl+" + combo);
    FUZZ_CHECK(key.has_value() == with_ctrl.has_value());
    if (!key)
        return 0;
    FUZZ_CHECK(key->vk != 0);
    FUZZ_CHECK(with_ctrl->ctrl);
    FUZZ_CHECK(with_ctrl->vk == key->vk && with_ctrl->typed == key->typed);
    FUZZ_CHECK(with_ctrl->shift == key->shift && with_ctrl->alt == key->alt);
    return 0;
}
