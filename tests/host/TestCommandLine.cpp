/*
 * Checks how a list of arguments becomes an options object, or no object and a message in the
 * caller's string. One test passes separate values, one the forms with an equals sign and the
 * short flags, and the last goes through a table of arguments that must be refused. Nothing is
 * shared between the tests.
 */
#include "host/internal/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, Options)
{
    std::string error;
    auto options
        = host::ParseCommandLine({ "--script", "-", "--screenshot", "a.png", "--scale", "2",
                                     "--spy", "--accessible", "--record", "s.script" },
            &error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->script, "-");
    EXPECT_TRUE(options->headless) << "a script implies headless";
    EXPECT_EQ(options->screenshot, "a.png");
    EXPECT_EQ(options->scale, 2);
    EXPECT_TRUE(options->spy);
    EXPECT_EQ(options->record, "s.script");
    // An option that was not passed keeps its default, here false.
    EXPECT_FALSE(options->announce);
    EXPECT_TRUE(options->accessible);
}

TEST(CommandLine, ValuesMayFollowAnEqualsSignAndShortFlagsWork)
{
    std::string error;
    auto options = host::ParseCommandLine(
        { "--scale=3", "--script=-", "--screenshot=a=b.png", "-V", "-h" }, &error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->scale, 3);
    EXPECT_EQ(options->script, "-");
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->screenshot, "a=b.png") << "only the first '=' separates";
    EXPECT_TRUE(options->version);
    EXPECT_TRUE(options->help);

    auto next = host::ParseCommandLine({ "--screenshot", "--scale=2" }, &error);
    ASSERT_TRUE(next) << error;
    EXPECT_EQ(next->screenshot, "--scale=2") << "a separate value is taken whole";
    // The text that looks like an option was used up as the file name, so the scale stays 0, its
    // value when not given.
    EXPECT_EQ(next->scale, 0);
}

TEST(CommandLine, BadOptionsSayWhatIsWrong)
{
    struct Case {
        std::vector<std::string> arguments;
        // Only a part of the message, so its other wording can change. An empty value after "=" is
        // an error and is not filled from the next argument, as "--script=" followed by "x" shows.
        const char* says;
    } cases[] = {
        { { "--frobnicate" }, "unknown option '--frobnicate'" },
        { { "--script" }, "--script needs" },
        { { "--scale", "0" }, "from 1 to 8" },
        { { "--scale", "two" }, "not 'two'" },
        { { "--screenshot" }, "--screenshot needs" },
        { { "--scale=" }, "--scale needs a whole number" },
        { { "--script=", "x" }, "--script needs a file name" },
        { { "--screenshot=" }, "--screenshot needs a file name" },
        { { "--scale=9" }, "not '9'" },
        { { "--spy=yes" }, "--spy takes no value" },
        { { "--version=2" }, "--version takes no value" },
        { { "--frobnicate=3" }, "unknown option '--frobnicate=3'" },
        { { "-V=1" }, "unknown option '-V=1'" },
        { { "-v" }, "unknown option '-v'" },
        { { "--script", "" }, "--script needs a file name" },
        { { "--screenshot", "", "--headless" }, "--screenshot needs a file name" },
        { { "--scale", "" }, "--scale needs" },
        { { "--record" }, "--record needs" },
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a message left by an earlier one can't satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(host::ParseCommandLine(c.arguments, &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}
