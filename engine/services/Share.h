#pragma once
// Sharing on a desktop: the player's pictures folder as the XDG user directories name it, a
// picture saved there under a name of its own, and text made safe for a web address.
#include <filesystem>
#include <string>

namespace engine {

// $XDG_PICTURES_DIR, else the folder user-dirs.dirs names (in $XDG_CONFIG_HOME, else
// ~/.config), else ~/Pictures; empty when there is no home either.
std::filesystem::path PicturesFolder();

// Copies `file` into the pictures folder as "<stem>-<date and time>.png" (a number added when
// that name is taken), making the folder when needed; the new file's path, empty (logged) on
// failure.
std::filesystem::path SaveToPictures(const std::filesystem::path& file, const std::string& stem);

// Percent-encoding of everything but the unreserved characters (RFC 3986), UTF-8 byte by byte.
std::string UrlEncode(const std::string& text);

}  // namespace engine
