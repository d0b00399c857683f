/*
 * Converts the advert enums to and from text and implements AdServices as a thin front over one
 * AdSimulation. Settings, records, presenter and clock all live in that simulation, so calls here
 * mostly forward to it. New settings are stored only once they have passed validation.
 */
#include "platform/ad_services/ads.h"

#include <system_error>

#include "platform/ad_services/ad_simulation.h"
#include "platform/base/log.h"

namespace engine {

std::string_view toString(VideoOutcome outcome) {
  switch (outcome) {
    case VideoOutcome::Failed:
      return "failed";
    case VideoOutcome::Skipped:
      return "skipped";
    case VideoOutcome::Finished:
      return "finished";
  }
  // Reached only by a value outside the enumerators.
  return "failed";
}

// Compares against toString, so reading and writing share one spelling. A new outcome must be
// added to this list to be readable.
std::optional<VideoOutcome> videoOutcomeFromString(std::string_view text) {
  for (VideoOutcome o : {VideoOutcome::Failed, VideoOutcome::Skipped, VideoOutcome::Finished})
    if (toString(o) == text) return o;
  return std::nullopt;
}

std::string_view toString(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Video:
      return "video";
    case AdKind::NetworkInterstitial:
      return "network";
  }
  return "interstitial";
}

// Must be owned by a shared_ptr: the simulation hands out weak_from_this to its clock system and
// ad callbacks, which would otherwise find nothing to lock.
AdServices::AdServices() : sim_(std::make_shared<AdSimulation>()) {}
AdServices::AdServices(Services& owner) : AdServices() { sim_->owner = &owner; }
AdServices::~AdServices() = default;

InterstitialService& AdServices::interstitials() { return sim_->interstitials(); }
VideoService& AdServices::videos() { return sim_->videos(); }
InterstitialNetwork& AdServices::network() { return sim_->network(); }

Status AdServices::configure(const AdSettings& settings) {
  Status valid = validate(settings);
  if (!valid) {
    log(valid.error());
    return valid;
  }
  sim_->settings = settings;
  return {};
}

bool AdServices::configureFromDataDir(const std::filesystem::path& dataDir) {
  std::filesystem::path file = dataDir / kAdSettingsFileName;
  std::error_code ec;
  // A missing file counts as success and leaves the settings alone; the error_code overload
  // reports file system errors without throwing.
  if (!std::filesystem::exists(file, ec)) return true;
  // Read over the current settings, so keys the file leaves out keep what was configured before,
  // not the defaults.
  Result<AdSettings> settings = readAdSettingsFile(file, sim_->settings);
  if (!settings) {
    log(settings.error() + "; keeping the current ad settings");
    return false;
  }
  sim_->settings = *settings;
  return true;
}

const AdSettings& AdServices::settings() const { return sim_->settings; }

const std::vector<AdRequestRecord>& AdServices::requests() const { return sim_->records; }

// An empty subject matches every request. Only records still kept are counted, so the number can
// drop when the older half is discarded.
int AdServices::countRequests(AdKind service, std::string_view operation, std::string_view subject) const {
  int n = 0;
  for (const AdRequestRecord& r : sim_->records)
    if (r.service == service && r.operation == operation && (subject.empty() || r.subject == subject)) ++n;
  return n;
}

// Request numbers carry on after clearing, so a late result cannot land on a newer record.
void AdServices::clearRequests() { sim_->clearRecords(); }

void AdServices::setPresenter(std::unique_ptr<AdPresenter> presenter) { sim_->presenter = std::move(presenter); }
bool AdServices::showing() const { return sim_->showing(); }

void AdServices::advance(float realSeconds) { sim_->advance(realSeconds); }
double AdServices::now() const { return sim_->now(); }

void AdServices::attachClock() { sim_->attachClock(); }

}  // namespace engine
