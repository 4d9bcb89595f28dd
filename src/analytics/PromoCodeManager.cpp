/*
 * Keeps the entered codes in an in-memory list, oldest first, and mirrors it to one preference
 * string. Start fills the list from that string; AddPromoCode changes it and, as its flags ask,
 * saves it and reports it. Reporting goes through AnalyticsManager and is skipped when no instance
 * exists.
 */
#include "analytics/PromoCodeManager.h"

#include <algorithm>

#include "analytics/AnalyticsManager.h"
#include "platform/Log.h"
#include "platform/Platform.h"

namespace vexla {

PromoCodeManager* PromoCodeManager::instance = nullptr;

PromoCodeManager::~PromoCodeManager() {
    // The comparison keeps a manager that has already been replaced from clearing its successor's
    // pointer.
    if (instance == this) instance = nullptr;
}

namespace {

constexpr const char* kSubmittedPromoCodesKey = "submittedPromoCodes";

// The non-empty pieces of the text between separators.
std::vector<std::string_view> SplitDroppingEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t begin = 0;
    // Each pass moves begin beyond the separator found, or beyond the end, which stops the loop.
    // For "a,,b" the pieces are "a" and "b", as the empty range at 2 is dropped. The views point
    // into the caller's text and must not outlive it.
    while (begin <= text.size()) {
        size_t end = text.find(separator, begin);
        if (end == std::string_view::npos) end = text.size();
        if (end > begin) pieces.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return pieces;
}

}  // namespace

void PromoCodeManager::Awake() { instance = this; }

void PromoCodeManager::Start() { RestoreSavedData(); }

void PromoCodeManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PromoCodeManager::AddPromoCode(const std::string& identifier, const std::string& code, bool allowDuplicates,
                                    bool saveData, bool updateAnalytics) {
    // Searching backwards finds the newest listing of this kind. Without duplicates it is
    // overwritten where it stands, so its place in the order stays: adding x:3 to x:1,y:2 gives
    // x:3,y:2.
    auto last = std::find_if(submittedPromoCodes.rbegin(), submittedPromoCodes.rend(),
                             [&](const PromoCodeListing& l) { return l.identifier == identifier; });
    if (!allowDuplicates && last != submittedPromoCodes.rend()) last->typedCode = code;
    else submittedPromoCodes.push_back({identifier, code});

    if (saveData) SaveData();
    if (updateAnalytics) {
        if (AnalyticsManager::instance) AnalyticsManager::instance->SendPromoCodeEvent(identifier, code);
        // Runs after the list has changed, so the property already includes the new code.
        UpdateAnalytics();
    }
}

std::string PromoCodeManager::GetMostRecentCode(const std::string& identifier) const {
    for (auto it = submittedPromoCodes.rbegin(); it != submittedPromoCodes.rend(); ++it)
        if (it->identifier == identifier) return it->typedCode;
    return {};
}

std::string PromoCodeManager::GetStringRepresentation() const {
    std::string out;
    for (size_t i = 0; i < submittedPromoCodes.size(); ++i) {
        if (i > 0) out += ',';
        out += submittedPromoCodes[i].identifier + ":" + submittedPromoCodes[i].typedCode;
    }
    return out;
}

void PromoCodeManager::SaveData() { GetPlatform().Prefs().SetString(kSubmittedPromoCodesKey, GetStringRepresentation()); }

std::vector<PromoCodeListing> PromoCodeManager::ParseSavedCodes(std::string_view stored) {
    std::vector<PromoCodeListing> listings;
    for (std::string_view entry : SplitDroppingEmpty(stored, ',')) {
        const auto parts = SplitDroppingEmpty(entry, ':');
        if (parts.size() >= 2) listings.push_back({std::string(parts[0]), std::string(parts[1])});
    }
    return listings;
}

void PromoCodeManager::RestoreSavedData() {
    // Anything added earlier and not saved is lost here, and repeated calls don't pile up copies.
    submittedPromoCodes.clear();
    const std::string stored = GetPlatform().Prefs().GetString(kSubmittedPromoCodesKey, "");
    Log("GOT submittedPromoCodes: " + stored);
    // Duplicates are allowed so that repeated identifiers survive the reload. The other two flags
    // are off: the data is already stored, and restored codes must not be sent again as new
    // events.
    for (const auto& listing : ParseSavedCodes(stored)) AddPromoCode(listing.identifier, listing.typedCode, true, false, false);
}

void PromoCodeManager::UpdateAnalytics() {
    const size_t n = submittedPromoCodes.size();
    // A negative limit is raised to 0 before the cast, which would otherwise turn it into a huge
    // count. With 7 listings and a limit of 5, indexes 6 down to 2 are written, followed by "...
    // (7 total)".
    const size_t shown = std::min(n, static_cast<size_t>(std::max(0, maxCodesForAnalytics)));
    std::string value;
    for (size_t k = 0; k < shown; ++k) {
        const auto& listing = submittedPromoCodes[n - 1 - k];
        value += listing.identifier + ":" + listing.typedCode;
    }
    if (n > shown) value += "... (" + std::to_string(n) + " total)";
    if (AnalyticsManager::instance) AnalyticsManager::instance->SetUserProperty("promo_codes", value);
    Log("PromoCodeManager.UpdateAnalytics --> " + value);
}

}  // namespace vexla
