#pragma once
// The menus' outbound links (this game's store page, the makers' developer
// page, the privacy policy) are settings, kept in links.json in the game data
// folder:
//   { "storePage": "https://...", "developerPage": "https://...", "privacyPage": "https://..." }
// A missing or bad file is reported once in the log; the links it should have
// given stay empty, and the link service refuses an empty link.
#include <filesystem>
#include <optional>
#include <string>

/// File name of the link settings inside the asset directory.
inline constexpr const char* kOutboundLinksFileName = "links.json";

struct OutboundLinks {
  std::string storePage;
  std::string developerPage;
  std::string privacyPage;
};

/// Reads link settings; nothing and `error` set when the file is missing,
/// malformed, has unknown keys or a link that is not an openable address.
std::optional<OutboundLinks> readOutboundLinks(const std::filesystem::path& file, std::string& error);

/// The links the menus open. Read from the built-in asset directory on first
/// use unless the runtime (or a test) installed others.
const OutboundLinks& outboundLinks();
/// Installs the links the menus open.
void setOutboundLinks(OutboundLinks links);
/// Reads `file` and installs its links; on error logs one line and installs empty links.
void loadOutboundLinks(const std::filesystem::path& file);
