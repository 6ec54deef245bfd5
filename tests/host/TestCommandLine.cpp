#include "host/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, Options)
{
    std::string error;
    auto options = host::ParseCommandLine({ "--script", "-", "--screenshot", "a.png", "--scale", "2", "--spy" }, &error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->script, "-");
    EXPECT_TRUE(options->headless) << "a script implies headless";
    EXPECT_EQ(options->screenshot, "a.png");
    EXPECT_EQ(options->scale, 2);
    EXPECT_TRUE(options->spy);
    EXPECT_FALSE(options->announce);
}

TEST(CommandLine, BadOptionsSayWhatIsWrong)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* says;
    } cases[] = {
        { { "--frobnicate" }, "unknown option '--frobnicate'" },
        { { "--script" }, "--script needs" },
        { { "--scale", "0" }, "from 1 to 8" },
        { { "--scale", "two" }, "not 'two'" },
        { { "--screenshot" }, "--screenshot needs" },
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(host::ParseCommandLine(c.arguments, &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}
