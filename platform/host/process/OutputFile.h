// The files a script or an option asks for (screenshots, dumps): "-" is standard output.
// A failure comes with the system's reason, a closed pipe included.
#pragma once

#include <string>
#include <string_view>

namespace host {

enum class Links { Follow, Refuse };

// Writes `bytes` to `path`, replacing the file; on failure false and *why set. With
// Links::Refuse an existing symbolic link is not written through.
bool WriteOutput(
    const std::string& path, std::string_view bytes, std::string* why, Links = Links::Follow);

}
