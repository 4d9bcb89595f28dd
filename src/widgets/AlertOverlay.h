#pragma once
// Short messages shown as bands that slide in from the left into the first free row of
// the safe area (top row first) and slide out to the right after a given time. When every
// row is taken, the oldest alert gives up its row at once.
#include <string>
#include <vector>

#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"

namespace vexla {

class AlertOverlay : public CustomBehaviour {
public:
    static AlertOverlay* instance;

    // Alerts marked debug-only are shown.
    bool isDebugMode = false;
    // Height of one row, as a fraction of the safe area's height.
    float alertHeight = 0.1f;
    // Alerts shown so far; the newest alert's number.
    int alertsShown = 0;
    // One entry per row, top row first: the number of the alert in it, or −1. Made on
    // the first frame (after the scene has set alertHeight) and again whenever alertHeight
    // has changed by the time the next alert claims a row.
    std::vector<int> rowOccupants;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowAlert(const std::string& alertText, bool debugOnly, float duration);
    // As ShowAlert, in a row clear of the band from clearBottom to clearTop (relative
    // screen y), so that a message about a button does not cover it.
    void ShowAlertClearOf(const std::string& alertText, float duration, float clearBottom, float clearTop);
    // Claims a row for the newest alert; its relative screen y.
    float GetAlertBannerYPos();
    // Handler of "OnDismissAlert" (the alert's number).
    void OnDismissAlert(int alertIndex);

    // The relative screen y of a row.
    float RowY(size_t row) const;

    VEXLA_MESSAGES(AlertOverlay, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnDismissAlert))

private:
    // ⌈1 ÷ alertHeight⌉ rows; alerts keep the rows that still exist.
    void MakeRows();
    // The first free row that does not overlap the band (else the oldest such row, its
    // alert dismissed; else any row, the same way); claimed for the newest alert.
    float ClaimRow(float clearBottom, float clearTop);
    void ShowInRow(const std::string& alertText, float duration, float y);
    float rowsMadeFor = 0;
};

}  // namespace vexla
