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
    // Two draws can still meet ("12" + "345" and "123" + "45"), hence the check.
    while (true) {
        const int draw = Random::Range(0, 10000);
        const double milliseconds = WallClock::Now().MillisecondsSince(origin);
        std::string id = std::to_string(draw) + Text::G15(milliseconds);
        if (issued_.insert(id).second) {
            return id;
        }
    }
}

}  // namespace eng
