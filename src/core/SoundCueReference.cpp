/*
 * Sends a named sound to the shared AudioManager, or logs a warning when there is no manager to
 * play it.
 */
#include "core/SoundCueReference.h"

#include "core/AudioManager.h"
#include "platform/Log.h"

namespace vexla {

void SoundCueReference::Play() const {
    if (effectId.empty()) return;
    if (!AudioManager::instance) {
        LogWarning("No AudioManager to play sound " + effectId);
        return;
    }
    AudioManager::instance->PlaySound(effectId, volume, 1);
}

}  // namespace vexla
