#pragma once
// libasound writes its complaints straight to stderr ("ALSA lib confmisc.c:855:(parse_card)
// cannot find card '0'", eight lines or so) each time SDL looks for a sound device on a
// machine that has none. These functions take those lines instead, so the sound code can
// put them in the log: summed up in one line when there is simply no device, as warnings
// when a device is open and ALSA still reports trouble.
#include <string>
#include <vector>

namespace vexla::sdl {

// Installs the handler in the process's libasound (the one SDL uses), when there is one.
// False when libasound is not there: then nothing of it can print either.
bool CaptureAlsaMessages();

struct AlsaMessages {
    std::vector<std::string> lines;  // the first lines in order, and always the newest last
    size_t dropped = 0;              // lines in between that were not kept
};
// The lines taken since the last call (any thread may have produced them).
AlsaMessages TakeAlsaMessages();

}  // namespace vexla::sdl
