#pragma once
// The character content's part of `courtdash --check-content`: everything the character loader
// reports (file and entry of each bad value), and names the shop would show twice.
#include <filesystem>
#include <string>
#include <vector>

/// Reads and checks `contentDir`/characters; one message per fault.
std::vector<std::string> CheckCharacterContent(const std::filesystem::path& contentDir);
