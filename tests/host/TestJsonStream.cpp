#include "TempFolder.h"
#include "host/snapshot/JsonStream.h"
#include "support/ReadFile.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

class JsonStreams : public TempFolderTest {
protected:
    // The document written with the members named in `streamed` (at its top level)
    // made by parts, each of whose arrays goes element by element.
    std::string streamed_text(const json& document, const std::vector<std::string>& streamed)
    {
        host::OutputFile file;
        std::string why;
        EXPECT_TRUE(file.open(path("out.json"), &why)) << why;
        json members = document;
        std::map<std::string, host::JsonStream::Part> parts;
        for (const auto& name : streamed) {
            members.erase(name);
            parts[name] = [value = document[name]](host::JsonStream& out) {
                if (!value.is_array()) {
                    out.value(value);
                    return;
                }
                out.array(value.size(), [&](host::JsonStream& out, size_t i) {
                    if (value[i].is_object())
                        out.object(value[i], {});
                    else
                        out.value(value[i]);
                });
            };
        }
        host::JsonStream stream(file);
        stream.object(members, parts);
        EXPECT_TRUE(file.commit(&why)) << why;
        return test::read_file(path("out.json"));
    }
};

// Whichever members come by parts, before, between or after the others, the text is the
// one nlohmann lays out for the whole tree, strings escaped alike.
TEST_F(JsonStreams, WriteTheLayoutOfTheWholeTree)
{
    json document = {
        { "active", nullptr },
        { "children", json::array() },
        { "empty", json::object() },
        { "rows",
            json::array({ { { "texts", { "a\"b", "\\", "tab\there", "\x01" } }, { "state", 3 } },
                { { "rect", { 1, 2, 3, 4 } } }, json::object() }) },
        { "screen", { 444, 431 } },
        { "text", "Gr\xC3\xBC\xC3\x9F \xE6\x97\xA5" },
        { "windows", json::array({ { { "children", json::array({ json::object() }) } } }) },
    };
    const std::vector<std::string> streamed[] = {
        {},
        { "active" },
        { "children", "windows" },
        { "rows" },
        { "empty", "screen", "text" },
        { "active", "children", "empty", "rows", "screen", "text", "windows" },
    };
    for (const auto& names : streamed) {
        SCOPED_TRACE(testing::PrintToString(names));
        EXPECT_EQ(streamed_text(document, names), document.dump(1));
    }
    EXPECT_EQ(streamed_text(json::object(), {}), "{}");
}

}
