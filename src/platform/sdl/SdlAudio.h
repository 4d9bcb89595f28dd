#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/IAudio.h"
#include "platform/sdl/SdlResources.h"
#include "platform/sdl/SoundMixer.h"

struct Mix_Chunk;

namespace vexla::sdl {

// Why a sound file's content stops before its end (a copy cut short, a download that broke
// off): an Ogg stream whose pages do not run to the end of the file or whose last page is not
// marked as the last, a WAV file with fewer samples than its header declares. Empty for a
// whole file, and for any other kind (which is left to the decoder).
std::string CutShortReason(const std::string& bytes);

class SdlAudio final : public IAudio {
public:
    // enabled false: no sound device; clips still load (for their lengths) but nothing plays.
    // openNow false: the device opens on OpenDevice (after the first frame, so that probing
    // for a card does not hold up the title); clips asked for before then are loaded then.
    SdlAudio(const SdlResources& resources, bool enabled, bool openNow = true);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    std::shared_ptr<AudioClip> LoadClip(const std::string& resourcePath) override;
    int Play(const AudioClip& clip, float volume, float pitch) override;
    void Stop(int playbackId) override;
    bool IsPlaying(int playbackId) const override;

    // Sound reaches a device (false: silent, Play returns 0).
    bool Audible() const { return mixerOpen && !silent; }
    bool MixerOpen() const { return mixerOpen; }
    // Opens the sound device (or the silent mixer without one) and loads the clips asked for
    // before; does nothing once it has run.
    void OpenDevice();
    bool DeviceOpened() const { return deviceOpened; }
    // Clips handed out before their file arrived (see SdlResources::IsLate) get their sound
    // now; true while some still wait.
    bool FillArrivedClips();
    // A clip's sound resampled so that it plays at the given pitch (cached per clip and
    // pitch to 0.01); the clip's own chunk at pitch 1.
    Mix_Chunk* ChunkAtPitch(const AudioClip& clip, float pitch);
    // Seconds the clip lasts when played at that pitch (0 for no clip).
    float LengthAtPitch(const AudioClip& clip, float pitch);
    // Sounds that can play at once.
    static constexpr int kChannels = 32;

private:
    struct ClipData;
    // SDL_mixer's music hook: the game's mix into the device's stream.
    static void MixInto(void* mixer, uint8_t* stream, int bytes);
    bool OpenMixer(bool useDummyDriver);
    // The file's sound into the clip (handle and length); false when it cannot be read.
    bool FillClip(AudioClip& clip, const std::string& file);
    // The file a resource path names ("" when none), its extension found.
    std::string SoundFile(const std::string& resourcePath) const;

    const SdlResources& resources;
    bool enabled;
    bool deviceOpened = false;
    // Clips handed out before the device opened, loaded when it opens.
    struct Pending {
        std::weak_ptr<AudioClip> clip;
        std::string resourcePath;
        std::string file;
    };
    std::vector<Pending> pending;
    // Clips of late files, silent until the file comes (no file name yet).
    std::vector<Pending> awaitingFile;
    bool subsystemStarted = false;
    bool mixerOpen = false;
    bool silent = true;
    int frequency = 0;
    int channelCount = 0;
    uint16_t format = 0;
    // Every sound is mixed by the game's own mixer, which SDL_mixer plays as its music.
    std::unique_ptr<SoundMixer> mixer;
    std::unordered_map<std::string, std::weak_ptr<AudioClip>> loaded;
    bool busyReported = false;
};

}  // namespace vexla::sdl
