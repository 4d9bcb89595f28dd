/*
 * Shows each alert as two banners, a backing and a text, that share one row and one number. The
 * number ties everything together: it is stored in rowOccupants, forms both registry IDs and is
 * the argument of the dismiss event, so OnDismissAlert needs nothing else to end an alert. Showing
 * raises alertsShown first, then claims a row, builds the banners and queues the dismissal after
 * the duration. That order matters, because ClaimRow writes the current alertsShown into the row
 * it picks.
 */
#include "widgets/AlertOverlay.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "core/Instantiate.h"
#include "layout/UIRegistry.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "widgets/BackingBoxBanner.h"
#include "widgets/TextBanner.h"

namespace vexla {

AlertOverlay* AlertOverlay::instance = nullptr;

void AlertOverlay::Awake() { instance = this; }

void AlertOverlay::Start() { MakeRows(); }

// Clears the pointer only while it still points here, so an overlay whose Awake ran later stays
// registered.
void AlertOverlay::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AlertOverlay::MakeRows() {
    rowsMadeFor = alertHeight;
    size_t rows = 0;
    // A height of 0 or less would make rows without end; one row then.
    if (!(alertHeight > 0)) rows = 1;
    else
        while (static_cast<float>(rows) < 1 / alertHeight) ++rows;
    // Resizing keeps the entries of the rows that remain and marks only added rows free. With
    // alertHeight 0.25 the loop stops at 4 rows.
    rowOccupants.resize(rows, -1);
}

// Rows are centred half a row below their top edge: at height 0.1, row 0 lies at 0.45 and row 9 at
// −0.45.
float AlertOverlay::RowY(size_t row) const { return 0.5f - (static_cast<float>(row) + 0.5f) * alertHeight; }

float AlertOverlay::GetAlertBannerYPos() { return ClaimRow(0, 0); }

float AlertOverlay::ClaimRow(float clearBottom, float clearTop) {
    // An alert shown before Start finds no rows yet, so they are made here.
    if (rowOccupants.empty() || rowsMadeFor != alertHeight) MakeRows();
    const auto clear = [&](size_t row) {
        // An empty band, such as the (0, 0) from GetAlertBannerYPos, leaves every row clear. The
        // comparisons below are strict, so a row that merely touches the band counts as clear: at
        // height 0.25, row 1 spans 0 to 0.25 and is clear of a band from −0.25 to 0.
        if (!(clearTop > clearBottom)) return true;
        const float y = RowY(row);
        return !(y - alertHeight / 2 < clearTop && y + alertHeight / 2 > clearBottom);
    };
    std::vector<size_t> rows;
    for (size_t i = 0; i < rowOccupants.size(); ++i)
        if (clear(i)) rows.push_back(i);
    if (rows.empty())
        for (size_t i = 0; i < rowOccupants.size(); ++i) rows.push_back(i);
    for (size_t row : rows)
        if (rowOccupants[row] == -1) {
            rowOccupants[row] = alertsShown;
            return RowY(row);
        }
    // Numbers only grow, so the smallest one among the candidate rows belongs to the oldest alert.
    size_t row = rows.front();
    for (size_t r : rows)
        if (rowOccupants[r] < rowOccupants[row]) row = r;
    // Must come before the row is overwritten, or the event would carry the new alert's number and
    // dismiss that one.
    EventManager::FireEventWithObject(events::OnDismissAlert, EventArg(rowOccupants[row]));
    rowOccupants[row] = alertsShown;
    return RowY(row);
}

void AlertOverlay::ShowAlert(const std::string& alertText, bool debugOnly, float duration) {
    // Returns before a number is taken, so a hidden debug alert uses up neither number nor row.
    if (debugOnly && !isDebugMode) return;
    ++alertsShown;
    ShowInRow(alertText, duration, GetAlertBannerYPos());
}

void AlertOverlay::ShowAlertClearOf(const std::string& alertText, float duration, float clearBottom, float clearTop) {
    ++alertsShown;
    ShowInRow(alertText, duration, ClaimRow(clearBottom, clearTop));
}

void AlertOverlay::ShowInRow(const std::string& alertText, float duration, float y) {
    const int number = alertsShown;
    IRandom& random = GetPlatform().Random();
    const float r = random.Value(), g = random.Value(), b = random.Value();

    if (auto* banner = Instantiate<BackingBoxBanner>("BackingBoxBanner", &GetNode())) {
        // Each alert has its own depth step, with the text half a step past its backing: alert 3
        // has its backing at −0.03 and its text at −0.035, before alert 4's backing at −0.04.
        banner->GetNode().localPosition = {0, 0, -0.01f * static_cast<float>(number)};
        banner->ApplySize({1, alertHeight});
        banner->ApplyEnterTween({-1, y}, {0, y});
        banner->ApplyLeaveTween({0, y}, {1, y});
        banner->ApplyColour({0.3f * r, 0.3f * g, 0.3f * b}, 0.5f);
        banner->SetUIRegistryID("alertBacking" + std::to_string(number));
    }
    if (auto* banner = Instantiate<TextBanner>("TextBanner", &GetNode())) {
        banner->unitInset = 0;
        banner->GetNode().localPosition = {0, 0, -0.01f * (static_cast<float>(number) + 0.5f)};
        banner->ApplyText(alertText);
        banner->ApplySize({1, alertHeight});
        banner->ApplyEnterTween({-1, y}, {0, y});
        banner->ApplyLeaveTween({0, y}, {1, y});
        banner->ActivateLineBreaks();
        banner->SetUIRegistryID("alertText" + std::to_string(number));
    }
    EventManager::QueueEventWithObject(events::OnDismissAlert, EventArg(number), duration);
}

void AlertOverlay::OnDismissAlert(int alertIndex) {
    if (UIRegistry* registry = UIRegistry::instance) {
        registry->Dismiss("alertBacking" + std::to_string(alertIndex));
        registry->Dismiss("alertText" + std::to_string(alertIndex));
    }
    // An alert that lost its row early still has its queued dismissal coming. By then its number
    // matches no row, so the newer occupant keeps its place.
    for (int& occupant : rowOccupants)
        if (occupant == alertIndex) occupant = -1;
}

}  // namespace vexla

