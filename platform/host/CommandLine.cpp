/*
 * Turns the argument list into an Options value, or into an error message when the list is not
 * understood. ParseCommandLine walks the arguments once, left to right: it splits off a value
 * attached with '=', tries the flag table, then the options that take a value. The first problem
 * ends the walk with an empty result, so a caller gets no half-filled options. File names are
 * stored as given; nothing is opened or printed here.
 */
#include "host/internal/CommandLine.h"

#include <charconv>

namespace host {

namespace {

// The whole text must be the number: "2x" stops from_chars before the end and fails, as do "+2"
// and " 2". A number out of range, such as 9, is still written to scale before the result is
// false.
bool parse_scale(const std::string& text, int& scale)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, scale);
    return ec == std::errc() && ptr == end && scale >= 1 && scale <= 8;
}

struct Flag {
    const char* name;
    const char* short_name;
    // The Options field the flag sets, so a new plain switch needs only a row in k_flags and a
    // line in Usage.
    bool Options::*member;
};

constexpr Flag k_flags[] = {
    { "--headless", nullptr, &Options::headless },
    { "--spy", nullptr, &Options::spy },
    { "--announce", nullptr, &Options::announce },
    { "--accessible", nullptr, &Options::accessible },
    { "--help", "-h", &Options::help },
    { "--version", "-V", &Options::version },
};

const Flag* find_flag(const std::string& option)
{
    // short_name is tested first because comparing a std::string with a null pointer is undefined.
    for (const Flag& flag : k_flags)
        if (option == flag.name || (flag.short_name && option == flag.short_name))
            return &flag;
    return nullptr;
}

}

// Long options take their value as the next argument or after '=' (--scale=2), as
// Linux programs do.
std::optional<Options> ParseCommandLine(
    const std::vector<std::string>& arguments, std::string* error)
{
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Only an argument that starts with "--" is split: "--scale=2" gives "--scale" and "2",
        // while "-h=1" stays whole and ends as an unknown option.
        size_t equals = argument.rfind("--", 0) == 0 ? argument.find('=') : std::string::npos;
        const std::string option = argument.substr(0, equals);
        // Unset for "--scale", set but empty for "--scale=", which is refused rather than filled
        // from the next argument.
        std::optional<std::string> attached;
        if (equals != std::string::npos)
            attached = argument.substr(equals + 1);
        // Call at most once per option, as taking the next argument moves i past it. That argument
        // is taken even if it looks like an option: "--script --spy" names a file "--spy".
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (attached && !attached->empty())
                return attached;
            if (!attached && i + 1 < arguments.size() && !arguments[i + 1].empty())
                return arguments[++i];
            *error = option + " needs " + what;
            return std::nullopt;
        };
        if (const Flag* flag = find_flag(option)) {
            if (attached) {
                *error = option + " takes no value";
                return std::nullopt;
            }
            options.*flag->member = true;
        } else if (option == "--script") {
            std::optional<std::string> file = value("a file name (or - for standard input)");
            if (!file)
                return std::nullopt;
            options.script = *file;
            // No option clears headless, so the order of the options does not matter.
            options.headless = true;
        } else if (option == "--screenshot") {
            std::optional<std::string> file = value("a file name");
            if (!file)
                return std::nullopt;
            options.screenshot = *file;
        } else if (option == "--record") {
            std::optional<std::string> file = value("a file name (or - for standard output)");
            if (!file)
                return std::nullopt;
            options.record = *file;
        } else if (option == "--scale") {
            std::optional<std::string> factor = value("a whole number from 1 to 8");
            if (!factor)
                return std::nullopt;
            if (!parse_scale(*factor, options.scale)) {
                *error = "--scale takes a whole number from 1 to 8, not '" + *factor + "'";
                return std::nullopt;
            }
        } else {
            *error = "unknown option '" + argument + "'";
            // Arguments without dashes end here too, so the list must not include the program's
            // own name.
            return std::nullopt;
        }
    }
    return options;
}

// The 1 to 8 range is repeated here, in parse_scale and in the --scale messages; change them
// together.
const char* Usage()
{
    return "Usage: prismrow [options]\n"
           "\n"
           "Opens the Prismrow dialog in a window.\n"
           "\n"
           "  --headless           no window: the screen lives in memory\n"
           "  --script FILE        feed input from FILE (- for standard input); implies "
           "--headless\n"
           "  --screenshot FILE    write the screen as PNG when the program ends\n"
           "                       (at once when there is no script)\n"
           "  --record FILE        write the input as a script that replays the session\n"
           "                       (- for standard output)\n"
           "  --scale N            window: show each pixel as N x N (1 to 8; reduced to\n"
           "                       the largest that fits the screen)\n"
           "  --spy                log every message sent or posted to standard error\n"
           "  --announce           window: print 'window XID', 'frame' and 'focus' on\n"
           "                       standard output\n"
           "  --accessible         headless: serve screen readers on the accessibility bus\n"
           "                       (a window does whenever the desktop has that bus)\n"
           "  -h, --help           this text\n"
           "  -V, --version        product name and version\n"
           "\n"
           "Options that take a value accept it after '=' too (--scale=2).\n"
           "With no display named (DISPLAY and WAYLAND_DISPLAY unset), prismrow renders\n"
           "the opening screen to the --screenshot file, else to prismrow.png; a named\n"
           "display that cannot be opened is an error (exit status 1).\n"
           "See prismrow(1) for the script language and exit statuses.\n";
}

}
