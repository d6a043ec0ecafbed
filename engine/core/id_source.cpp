#include "engine/core/id_source.h"

#include "engine/core/date_time.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/core/wall_clock.h"

namespace eng {

namespace {

IIdSource* currentSource = nullptr;

IIdSource& Source() {
    static RuntimeIdSource runtime;
    return currentSource != nullptr ? *currentSource : runtime;
}

}  // namespace

IIdSource::~IIdSource() = default;

std::string Ids::NextTimerId() {
    return Source().NextTimerId();
}

void Ids::SetSource(IIdSource* source) {
    currentSource = source;
}

std::string RuntimeIdSource::NextTimerId() {
    const DateTime origin(2012, 9, 5, 0, 0, 0, 0, DateTimeKind::Local);
    while (true) {
        const int draw = Random::Range(0, kDraws);
        std::string reading = Text::G15(WallClock::Now().MillisecondsSince(origin));
        // Within one reading only the draw tells ids apart. Across readings two ids can meet only when
        // one reading's text ends the other's ("12" + "345" and "123" + "45"), and the longer reading
        // is then more than twice the shorter: a clock moving forward in one run never gets there.
        if (reading != reading_) {
            reading_ = std::move(reading);
            drawnAtReading_.reset();
        }
        if (!drawnAtReading_.test(static_cast<std::size_t>(draw))) {
            drawnAtReading_.set(static_cast<std::size_t>(draw));
            return std::to_string(draw) + reading_;
        }
    }
}

}  // namespace eng
