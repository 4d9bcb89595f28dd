#pragma once
// The promo and school codes the player entered: kept in the preference store, reported
// to analytics, and read back (the school-code view shows the last school code).
#include <string>
#include <string_view>
#include <vector>

#include "analytics/PromoCodeListing.h"
#include "platform/Component.h"

namespace vexla {

class PromoCodeManager : public Component {
public:
    static PromoCodeManager* instance;

    // Oldest first.
    std::vector<PromoCodeListing> submittedPromoCodes;
    int maxCodesForAnalytics = 5;

    PromoCodeManager() = default;
    explicit PromoCodeManager(int maxCodes) : maxCodesForAnalytics(maxCodes) {}

    void Awake() override;
    // Restores the saved codes.
    void Start() override;
    void OnDestroy() override;
    // Also clears instance when the scene is freed without destroying its nodes first.
    ~PromoCodeManager() override;

    void AddPromoCode(const std::string& identifier, const std::string& code, bool allowDuplicates, bool saveData,
                      bool updateAnalytics);
    // typedCode of the last listing with exactly that identifier; empty when none.
    std::string GetMostRecentCode(const std::string& identifier) const;
    // identifier:code entries joined by ",".
    std::string GetStringRepresentation() const;
    void SaveData();
    void RestoreSavedData();
    // Sets the user property "promo_codes" to the most recent codes.
    void UpdateAnalytics();

    // The stored text to listings: entries split at ",", each split at ":" (empty pieces
    // dropped); entries with fewer than two parts are skipped, parts after the second
    // ignored. Pure, and never throws, whatever the text.
    static std::vector<PromoCodeListing> ParseSavedCodes(std::string_view stored);
};

}  // namespace vexla
