#include "host/CommandLine.h"

#include <charconv>

namespace host {

namespace {

bool parse_scale(const std::string& text, int& scale)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, scale);
    return ec == std::errc() && ptr == end && scale >= 1 && scale <= 8;
}

}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& arguments, std::string* error)
{
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 < arguments.size())
                return &arguments[++i];
            *error = option + " needs " + what;
            return nullptr;
        };
        if (option == "--headless") {
            options.headless = true;
        } else if (option == "--script") {
            const std::string* file = value("a file name (or - for standard input)");
            if (!file)
                return std::nullopt;
            options.script = *file;
            options.headless = true;
        } else if (option == "--screenshot") {
            const std::string* file = value("a file name");
            if (!file)
                return std::nullopt;
            options.screenshot = *file;
        } else if (option == "--scale") {
            const std::string* factor = value("a whole number from 1 to 8");
            if (!factor)
                return std::nullopt;
            if (!parse_scale(*factor, options.scale)) {
                *error = "--scale takes a whole number from 1 to 8, not '" + *factor + "'";
                return std::nullopt;
            }
        } else if (option == "--spy") {
            options.spy = true;
        } else if (option == "--announce") {
            options.announce = true;
        } else if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--version") {
            options.version = true;
        } else {
            *error = "unknown option '" + option + "'";
            return std::nullopt;
        }
    }
    return options;
}

const char* Usage()
{
    return "Usage: prismrow [options]\n"
           "\n"
           "Opens the Prismrow dialog in a window.\n"
           "\n"
           "  --headless           no window: the screen lives in memory\n"
           "  --script FILE        feed input from FILE (- for standard input); implies --headless\n"
           "  --screenshot FILE    write the screen as PNG when the program ends\n"
           "                       (at once when there is no script)\n"
           "  --scale N            window: show each pixel as N x N (1 to 8)\n"
           "  --spy                log every message sent or posted to standard error\n"
           "  --announce           window: print 'window XID' and 'frame' on standard output\n"
           "  --help               this text\n"
           "  --version            product name and version\n"
           "\n"
           "Without a display, prismrow renders the opening screen to prismrow.png.\n";
}

}
