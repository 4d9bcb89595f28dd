// Sound clips through SDL_mixer. Without a sound device the mixer runs on SDL's dummy
// driver, so clips still load and report their lengths, and nothing plays.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/Log.h"
#include "platform/SafeFiles.h"
#include "platform/sdl/SdlAlsaMessages.h"
#include "platform/sdl/SdlServices.h"

namespace vexla::sdl {

struct SdlAudio::ClipData {
    Mix_Chunk* chunk = nullptr;
    // Resampled copies by pitch × 100.
    std::unordered_map<int, Mix_Chunk*> pitched;

    explicit ClipData(Mix_Chunk* c) : chunk(c) {}
    ClipData(const ClipData&) = delete;
    ClipData& operator=(const ClipData&) = delete;
    ~ClipData() {
        for (auto& [key, c] : pitched) Mix_FreeChunk(c);
        Mix_FreeChunk(chunk);
    }
};

namespace {
constexpr float kMinPitch = 0.1f;
constexpr float kMaxPitch = 4.0f;
constexpr size_t kMaxPitchedPerClip = 64;

// ALSA's lines while a device is open are real trouble: each goes to the log as a warning,
// up to a limit, so that a device that keeps complaining cannot fill the disk.
void LogAlsaWarnings() {
    constexpr size_t kMaxLogged = 200;
    static size_t logged = 0;
    const AlsaMessages alsa = TakeAlsaMessages();
    if (alsa.lines.empty() || logged >= kMaxLogged) return;
    for (const auto& line : alsa.lines)
        if (logged++ < kMaxLogged) LogWarning("ALSA: " + line);
    if (alsa.dropped) LogWarning("ALSA: " + std::to_string(alsa.dropped) + " more lines");
    if (logged >= kMaxLogged) LogWarning("ALSA: further lines are not logged");
}

uint32_t LittleEndian32(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

}  // namespace

std::string CutShortReason(const std::string& bytes) {
    if (bytes.compare(0, 4, "OggS") == 0) {
        // Pages of a 27-byte header, a segment table and the segments it sizes.
        size_t at = 0;
        bool lastPageMarked = false;
        while (at < bytes.size()) {
            if (bytes.size() - at < 27 || bytes.compare(at, 4, "OggS") != 0)
                return "its Ogg pages stop at byte " + std::to_string(at) + " of " + std::to_string(bytes.size());
            const size_t segments = static_cast<unsigned char>(bytes[at + 26]);
            if (bytes.size() - at < 27 + segments) return "its last Ogg page is cut off";
            size_t length = 27 + segments;
            for (size_t i = 0; i < segments; ++i) length += static_cast<unsigned char>(bytes[at + 27 + i]);
            if (bytes.size() - at < length) return "its last Ogg page is cut off";
            lastPageMarked = (static_cast<unsigned char>(bytes[at + 5]) & 0x04) != 0;
            at += length;
        }
        return lastPageMarked ? "" : "its stream has no last page";
    }
    if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0) {
        for (size_t at = 12; at + 8 <= bytes.size();) {
            const uint32_t size = LittleEndian32(bytes, at + 4);
            if (bytes.compare(at, 4, "data") == 0)
                return bytes.size() - at - 8 < size ? "it holds fewer samples than its header says" : "";
            at += 8 + size + (size & 1);
        }
        return "it has no samples";
    }
    return "";
}

SdlAudio::SdlAudio(const SdlResources& resources_, bool enabled_, bool openNow)
    : resources(resources_), enabled(enabled_) {
    if (openNow) OpenDevice();
}

void SdlAudio::OpenDevice() {
    if (deviceOpened) return;
    deviceOpened = true;
    // Looking for a device where there is none makes libasound print to stderr: take its
    // lines for the log instead.
    CaptureAlsaMessages();
    if (enabled) {
        if (OpenMixer(false)) {
            silent = false;
            LogAlsaWarnings();
        } else {
            // No device is an ordinary state of a machine: one line says it, with ALSA's first
            // word (which names the missing card).
            std::string line = std::string("No sound device (") + SDL_GetError() + "): the game runs without sound";
            const AlsaMessages alsa = TakeAlsaMessages();
            if (!alsa.lines.empty())
                line += " (ALSA reported " + std::to_string(alsa.lines.size() + alsa.dropped) +
                        " lines, the first: " + alsa.lines.front() + ")";
            Log(line);
        }
    }
    if (!mixerOpen && !OpenMixer(true))
        LogError(std::string("Could not start the sound mixer even without a device: ") + SDL_GetError());
    if (mixerOpen) {
        Mix_Init(MIX_INIT_OGG);
        Mix_QuerySpec(&frequency, &format, &channelCount);
        // SDL_mixer decodes the clips into the device's format; the game mixes them itself,
        // with headroom, and hands SDL_mixer the mix as its music stream.
        if (format == AUDIO_S16SYS) {
            mixer = std::make_unique<SoundMixer>(frequency, channelCount, kChannels);
            Mix_HookMusic(MixInto, mixer.get());
        } else {
            LogError("The sound device's format (" + std::to_string(format) + ") is not 16-bit: the game runs silent");
        }
    }
    // Clips still held by the game get their sound now. One that cannot be read stays silent
    // for its holder, and is asked for afresh by the next caller (which then gets none).
    for (const Pending& entry : pending)
        if (auto clip = entry.clip.lock(); clip && mixerOpen && !FillClip(*clip, entry.file))
            loaded.erase(entry.resourcePath);
    pending.clear();
}

bool SdlAudio::FillArrivedClips() {
    std::erase_if(awaitingFile, [this](const Pending& entry) {
        auto clip = entry.clip.lock();
        if (!clip) return true;
        const std::string file = SoundFile(entry.resourcePath);
        if (file.empty()) return false;
        if (!deviceOpened) pending.push_back({clip, entry.resourcePath, file});
        else if (!mixerOpen || !FillClip(*clip, file)) loaded.erase(entry.resourcePath);
        return true;
    });
    return !awaitingFile.empty();
}

SdlAudio::~SdlAudio() {
    if (mixerOpen) {
        Mix_HookMusic(nullptr, nullptr);
        mixer.reset();
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::OpenMixer(bool useDummyDriver) {
    if (useDummyDriver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (ok) {
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
            mixerOpen = true;
            subsystemStarted = true;
        } else {
            const std::string reason = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            SDL_SetError("%s", reason.c_str());
            ok = false;
        }
    }
    if (useDummyDriver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return ok;
}

std::string SdlAudio::SoundFile(const std::string& resourcePath) const {
    const std::string base = resources.PathOf(resourcePath);
    if (base.empty()) return "";
    for (const std::string& candidate : {base, base + ".ogg", base + ".wav"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return "";
}

bool SdlAudio::FillClip(AudioClip& clip, const std::string& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        LogError("Could not load sound " + file + ": " + Mix_GetError());
        return false;
    }
    // The decoder plays what there is of a file cut short without a word: say it. (Sound
    // files are small; the lesson's sentences are a few tens of kilobytes.)
    std::string reason;
    if (const auto bytes = ReadRegularFile(file, 8u << 20, &reason, nullptr, Links::Follow))
        if (const std::string cut = CutShortReason(*bytes); !cut.empty())
            LogWarning("Sound " + file + " is cut short (" + cut + "): only what is there plays");
    const int bytesPerSecond = frequency * channelCount * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    clip.length = bytesPerSecond > 0 ? static_cast<float>(chunk->alen) / static_cast<float>(bytesPerSecond) : 0;
    clip.handle = std::make_shared<ClipData>(chunk);
    return true;
}

std::shared_ptr<AudioClip> SdlAudio::LoadClip(const std::string& resourcePath) {
    if (resources.PathOf(resourcePath).empty()) return nullptr;
    if (auto it = loaded.find(resourcePath); it != loaded.end())
        if (auto clip = it->second.lock()) return clip;
    if (deviceOpened && !mixerOpen) return nullptr;

    const std::string file = SoundFile(resourcePath);
    const bool late = file.empty() && resources.IsLate(resourcePath);
    if (file.empty() && !late) return nullptr;  // callers report what they miss
    auto clip = std::make_shared<AudioClip>();
    clip->name = resourcePath;
    if (late) {
        // Silent, and played by whoever asks again once the file has come.
        std::erase_if(awaitingFile, [](const Pending& entry) { return entry.clip.expired(); });
        awaitingFile.push_back({clip, resourcePath, ""});
    } else if (!deviceOpened) {
        // Its sound is read once the device is open; until then it plays nothing.
        std::erase_if(pending, [](const Pending& entry) { return entry.clip.expired(); });
        pending.push_back({clip, resourcePath, file});
    } else if (!FillClip(*clip, file)) {
        return nullptr;
    }
    if (loaded.size() > 256)
        for (auto it = loaded.begin(); it != loaded.end();) it = it->second.expired() ? loaded.erase(it) : std::next(it);
    loaded[resourcePath] = clip;
    return clip;
}

Mix_Chunk* SdlAudio::ChunkAtPitch(const AudioClip& clip, float pitch) {
    if (!clip.handle || !mixerOpen) return nullptr;
    auto* data = static_cast<ClipData*>(clip.handle.get());
    if (!(pitch > 0) || !std::isfinite(pitch)) pitch = 1;
    const int key = static_cast<int>(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) * 100));
    if (key == 100) return data->chunk;
    if (auto it = data->pitched.find(key); it != data->pitched.end()) return it->second;

    // Make room by dropping resampled copies that are not playing now.
    if (data->pitched.size() >= kMaxPitchedPerClip) {
        for (auto it = data->pitched.begin(); it != data->pitched.end();) {
            const bool playing = mixer && mixer->IsPlayingSamples(reinterpret_cast<const int16_t*>(it->second->abuf));
            if (playing) {
                ++it;
            } else {
                Mix_FreeChunk(it->second);
                it = data->pitched.erase(it);
            }
        }
    }

    // Played at the device rate, samples taken as if recorded at rate × pitch sound pitch
    // times higher (and last 1 / pitch as long).
    const int sourceRate = static_cast<int>(std::lround(static_cast<double>(frequency) * key / 100.0));
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channelCount), sourceRate, format,
                          static_cast<Uint8>(channelCount), frequency) < 0)
        return data->chunk;
    cvt.len = static_cast<int>(data->chunk->alen);
    cvt.buf = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(cvt.len) * static_cast<size_t>(cvt.len_mult)));
    if (!cvt.buf) return data->chunk;
    std::memcpy(cvt.buf, data->chunk->abuf, data->chunk->alen);
    if (SDL_ConvertAudio(&cvt) < 0) {
        SDL_free(cvt.buf);
        return data->chunk;
    }
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!chunk) {
        SDL_free(cvt.buf);
        return data->chunk;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
    chunk->abuf = cvt.buf;
    chunk->alen = static_cast<Uint32>(cvt.len_cvt);
    chunk->volume = MIX_MAX_VOLUME;
    data->pitched.emplace(key, chunk);
    return chunk;
}

float SdlAudio::LengthAtPitch(const AudioClip& clip, float pitch) {
    const Mix_Chunk* chunk = ChunkAtPitch(clip, pitch);
    const int bytesPerSecond = frequency * channelCount * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    return chunk && bytesPerSecond > 0 ? static_cast<float>(chunk->alen) / static_cast<float>(bytesPerSecond) : 0;
}

int SdlAudio::Play(const AudioClip& clip, float volume, float pitch) {
    if (!Audible() || !clip.handle || !mixer) return 0;
    LogAlsaWarnings();  // what the audio thread's device reported since, on the main thread
    // Clips whose sounds have ended are let go of here, on the main thread.
    mixer->ReleaseFinished();
    Mix_Chunk* chunk = ChunkAtPitch(clip, pitch);
    if (!chunk) return 0;
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(mixer->Channels());
    const float v = volume > 0 ? std::min(volume, 1.0f) : 0.0f;
    // The clip's data (and with it the chunk) is held while it plays.
    const int id = mixer->Play(reinterpret_cast<const int16_t*>(chunk->abuf), chunk->alen / frameBytes, v, clip.handle);
    if (id == 0) {
        if (!busyReported) LogWarning("Every sound channel is busy: a sound was skipped");
        busyReported = true;
    }
    return id;
}

void SdlAudio::Stop(int playbackId) {
    if (mixer) mixer->Stop(playbackId);
}

bool SdlAudio::IsPlaying(int playbackId) const { return mixer && mixer->IsPlaying(playbackId); }

void SdlAudio::MixInto(void* mixer, Uint8* stream, int bytes) {
    auto* m = static_cast<SoundMixer*>(mixer);
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(m->Channels());
    m->Mix(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(std::max(0, bytes)) / frameBytes);
}

}  // namespace vexla::sdl
