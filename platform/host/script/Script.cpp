/*
 * Turns a script line into a Command, and passes finished commands on to be written out or queued.
 * The Command variant serves as the table: the recursive templates step through its alternatives
 * by index until one has the line's first word as its name. ParseLine needs that name first, as it
 * decides whether '#' starts a comment or belongs to the text.
 */
#include "host/script/Script.h"

#include "host/process/Printable.h"

#include <utility>

namespace host::script {

namespace {

template <class C>
concept ReadsRestOfLine = C::reads_rest_of_line;

// Whether the command of that name takes the rest of its line as it is, '#' included.
template <size_t I = 0> bool reads_rest_of_line(std::string_view name)
{
    if constexpr (I == std::variant_size_v<Command>) {
        return false;
    } else {
        using C = std::variant_alternative_t<I, Command>;
        if (C::name == name)
            return ReadsRestOfLine<C>;
        return reads_rest_of_line<I + 1>(name);
    }
}

template <size_t I = 0> std::optional<Command> read(std::string_view name, Arguments& arguments)
{
    if constexpr (I == std::variant_size_v<Command>) {
        arguments.fail("unknown command " + Quoted(name));
        return std::nullopt;
    } else {
        using C = std::variant_alternative_t<I, Command>;
        if (C::name != name)
            return read<I + 1>(name, arguments);
        C command;
        if (!command.read(arguments))
            return std::nullopt;
        return command;
    }
}

}

std::string Error::to_string() const
{
    return Printable(
        (line > 0 ? file + ":" + std::to_string(line) + ": " : "prismrow: ") + message);
}

std::optional<Command> ParseLine(std::string_view line, std::string* error)
{
    // No command with an empty message means a blank or comment line; Reader::next_from goes on to
    // the next line by that.
    error->clear();
    auto words = SplitWords(line);
    if (words.empty() || words[0][0] == '#')
        return std::nullopt;
    std::string_view rest;
    size_t column = 0;
    if (reads_rest_of_line(words[0])) {
        // With a four-letter name at the line's start, `at` is 4: the blank is at index 4, the
        // text starts at index 5, and its column counted from 1 is 6.
        size_t at = line.find(words[0]) + words[0].size();
        column = at + 2;
        rest = at < line.size() ? line.substr(at + 1) : std::string_view();
    } else if (size_t hash = line.find('#'); hash != std::string_view::npos) {
        // Split again because a comment may touch a word, as in "a#b". The first word does not
        // begin with '#', so a name is left.
        words = SplitWords(line.substr(0, hash));
    }
    std::string name = words[0];
    Arguments arguments(std::move(words), rest, column);
    auto command = read(name, arguments);
    if (!command)
        *error = arguments.error();
    return command;
}

std::string LineOf(const Command& command)
{
    return std::visit([](const auto& c) { return LineOf(c); }, command);
}

void Queue(const Command& command, Runner& runner)
{
    std::visit([&](const auto& c) { c.queue(runner); }, command);
}

}
