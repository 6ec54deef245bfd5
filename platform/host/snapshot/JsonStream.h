// JSON written to a file as it is made, laid out as nlohmann's dump(1) lays out a whole
// tree (a member or element a line, one space of indent a level, an object's members in
// the order of their names), so that a large document never has to be in memory whole:
// the parts that grow (a list's rows) are made and written one at a time.
#pragma once

#include "host/process/OutputFile.h"

#include <cstddef>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace host {

class JsonStream {
public:
    using Part = std::function<void(JsonStream&)>;

    explicit JsonStream(OutputFile& out)
        : m_out(out)
    {
    }

    // A value made whole.
    void value(const nlohmann::json&);
    // An object of the given members and of those that `parts` write, each in its place.
    void object(const nlohmann::json& members, const std::map<std::string, Part>& parts);
    // An array whose element `i` `element` writes; it stops early once the file failed.
    void array(size_t count, const std::function<void(JsonStream&, size_t i)>& element);

private:
    void new_line(int depth);

    OutputFile& m_out;
    int m_depth = 0;
};

}
