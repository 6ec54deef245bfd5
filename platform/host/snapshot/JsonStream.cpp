/*
 * Writes JSON piece by piece in the layout of dump(1). object() and array() write brackets, commas
 * and line breaks themselves and share m_depth, raised around the content and lowered before the
 * closing bracket, so values written by nested callbacks land at the right indent. A callback gets
 * this same stream and must write exactly one value to it.
 */
#include "host/snapshot/JsonStream.h"

namespace host {

void JsonStream::new_line(int depth) { m_out.write("\n" + std::string(depth, ' ')); }

// dump(1) lays out the value from the left margin: each of its lines moves to this depth.
// A line break in the text is always one of the layout's, as strings escape theirs.
void JsonStream::value(const nlohmann::json& value)
{
    std::string text = value.dump(1);
    std::string indented;
    indented.reserve(text.size());
    for (char c : text) {
        indented += c;
        if (c == '\n')
            indented.append(m_depth, ' ');
    }
    m_out.write(indented);
}

void JsonStream::object(const nlohmann::json& members, const std::map<std::string, Part>& parts)
{
    if (members.empty() && parts.empty()) {
        m_out.write("{}");
        return;
    }
    m_out.write("{");
    ++m_depth;
    auto member = members.begin();
    auto part = parts.begin();
    bool first = true;
    while (member != members.end() || part != parts.end()) {
        // Merges two sequences that are both sorted by name: members "class" and "text" with a
        // part "rows" come out as class, rows, text. A name must not be in both, or it is written
        // twice.
        bool from_part
            = member == members.end() || (part != parts.end() && part->first < member.key());
        const std::string& name = from_part ? part->first : member.key();
        m_out.write(first ? "" : ",");
        first = false;
        new_line(m_depth);
        m_out.write(nlohmann::json(name).dump() + ": ");
        if (from_part)
            (part++)->second(*this);
        else
            value((member++).value());
    }
    --m_depth;
    new_line(m_depth);
    m_out.write("}");
}

void JsonStream::array(size_t count, const std::function<void(JsonStream&, size_t i)>& element)
{
    if (count == 0) {
        m_out.write("[]");
        return;
    }
    m_out.write("[");
    ++m_depth;
    for (size_t i = 0; i < count && !m_out.failed(); ++i) {
        m_out.write(i == 0 ? "" : ",");
        new_line(m_depth);
        element(*this, i);
    }
    --m_depth;
    new_line(m_depth);
    m_out.write("]");
}

}
