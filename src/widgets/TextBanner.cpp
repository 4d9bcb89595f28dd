/*
 * Passes text, size and inset on to two fitters, of which useLineBreaks selects the one that runs.
 * Changes of text, size or fields all end in UpdateTextSize, which records the applied values and
 * refits, so Update acts only on fields changed since then.
 */
#include "widgets/TextBanner.h"

#include "platform/Drawables.h"
#include "widgets/FitTextToScreenSize.h"
#include "widgets/FitTextToScreenSizeWithLineBreaks.h"

namespace vexla {

void TextBanner::Start() { applied.Remember(unitInset, useLineBreaks); }

void TextBanner::Update(float) {
    if (!applied.Changed(unitInset, useLineBreaks)) return;
    EnableFitterInUse();
    if (FitTextToScreenSize* f = fitText.Get()) f->unitInset = unitInset;
    if (FitTextToScreenSizeWithLineBreaks* f = fitTextWithLineBreaks.Get()) f->unitInset = unitInset;
    UpdateTextSize();
}

void TextBanner::ApplyText(const std::string& textString) {
    if (TextDrawable* d = targetTextDrawable.Get()) d->text = textString;
    UpdateTextSize();
}

void TextBanner::ApplySize(Vec2 size) {
    // Both fitters get the size, including the one not in use, so a later switch of useLineBreaks
    // fits to the current dimensions.
    if (FitTextToScreenSize* f = fitText.Get()) {
        f->relativeScreenDims = size;
        f->unitInset = unitInset;
    }
    if (FitTextToScreenSizeWithLineBreaks* f = fitTextWithLineBreaks.Get()) {
        f->relativeScreenDims = size;
        f->unitInset = unitInset;
    }
    UpdateTextSize();
}

void TextBanner::UpdateTextSize() {
    applied.Remember(unitInset, useLineBreaks);
    if (useLineBreaks) {
        if (FitTextToScreenSizeWithLineBreaks* f = fitTextWithLineBreaks.Get())
            f->FitInsideRelativeScreenDims(f->relativeScreenDims, unitInset);
    } else if (FitTextToScreenSize* f = fitText.Get()) {
        f->FitInsideRelativeScreenDims(f->relativeScreenDims, unitInset);
    }
}

void TextBanner::ActivateLineBreaks() {
    // The applied values are left alone here, so once Start has run, a change of the flag is
    // noticed by the next Update, which does the fitting.
    useLineBreaks = true;
    EnableFitterInUse();
}

void TextBanner::EnableFitterInUse() {
    if (FitTextToScreenSize* f = fitText.Get()) f->enabled = !useLineBreaks;
    if (FitTextToScreenSizeWithLineBreaks* f = fitTextWithLineBreaks.Get()) f->enabled = useLineBreaks;
}

}  // namespace vexla
