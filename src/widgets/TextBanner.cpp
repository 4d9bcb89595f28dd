#include "widgets/TextBanner.h"

#include "platform/Drawables.h"
#include "widgets/FitTextToScreenSize.h"
#include "widgets/FitTextToScreenSizeWithLineBreaks.h"

namespace vexla {

void TextBanner::ApplyText(const std::string& textString) {
    if (TextDrawable* d = targetTextDrawable.Get()) d->text = textString;
    UpdateTextSize();
}

void TextBanner::ApplySize(Vec2 size) {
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
    if (useLineBreaks) {
        if (FitTextToScreenSizeWithLineBreaks* f = fitTextWithLineBreaks.Get())
            f->FitInsideRelativeScreenDims(f->relativeScreenDims, unitInset);
    } else if (FitTextToScreenSize* f = fitText.Get()) {
        f->FitInsideRelativeScreenDims(f->relativeScreenDims, unitInset);
    }
}

void TextBanner::ActivateLineBreaks() {
    useLineBreaks = true;
    if (FitTextToScreenSize* f = fitText.Get()) f->enabled = false;
    if (FitTextToScreenSizeWithLineBreaks* f = fitTextWithLineBreaks.Get()) f->enabled = true;
}

}  // namespace vexla
