// The page's services as the driver's commands see them: each request goes to the browser's
// service and is also recorded as the headless driver records it, so that the state object the
// page's `state` command answers lists the same events. Recording starts with the first command
// (a page no script drives records nothing) and holds at most a bounded number of events between
// two states.
#pragma once

#include "engine/headless/recorder.h"
#include "engine/services.h"

#include <cstddef>
#include <memory>

namespace varnolet {

struct PageRecording {
    static constexpr std::size_t max_events = 10000;

    std::shared_ptr<engine::headless::EventRecorder> recorder =
        std::make_shared<engine::headless::EventRecorder>();
    bool active = false;

    bool wanted() const { return active && recorder->events().size() < max_events; }
};

// Replaces the audio device, platform and log of `services` with ones that hand every request on
// to them and record it, and wraps the ad SDK among its extensions (the ad stand-in) the same
// way, so that ad requests and shows are recorded as the driver's recording SDK records them.
void record_services(engine::Services& services, std::shared_ptr<PageRecording> recording);

} // namespace varnolet
