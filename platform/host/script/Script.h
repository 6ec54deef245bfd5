// The script language's lines: one command per line, '#' starts a comment. Each line is
// read on its own (Reader reads them from a file), by the table of commands.
#pragma once

#include "host/script/Commands.h"
#include "host/script/Runner.h"

#include <optional>
#include <string>
#include <string_view>

namespace host::script {

struct Error {
    std::string file;
    int line = 0; // 0: about the file as a whole
    std::string message;
    // "FILE:LINE: message" ("prismrow: message" for the whole file), with control
    // bytes and malformed UTF-8 escaped.
    std::string to_string() const;
};

// One line (without its line break): a command, nothing for a blank or comment line, or
// for a bad line nothing with *error saying what is wrong.
std::optional<Command> ParseLine(std::string_view line, std::string* error);
// The line that ParseLine reads back as the command.
std::string LineOf(const Command&);
// Queues the steps that carry the command out.
void Queue(const Command&, Runner&);

}
