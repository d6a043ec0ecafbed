/*
 * Turns gameplay effect events into lines of text. The constructor subscribes one handler per
 * event through Listen; when an event is raised, its handler formats each argument with the
 * matching Arg overload and passes the texts to Note, which appends one line to the log. Names
 * later cuts those lines back to the event names.
 */
#include "support/game_fx_recorder.h"

#include "engine/core/format.h"
#include "engine/math/vector.h"
#include "game/gameplay/game_fx_events.h"
#include "game/gameplay/ground_material.h"
#include "game/progression/zone_system.h"

namespace testsupport {
namespace {

using quellon::GameFxEvents;
using quellon::GroundMaterial;
using quellon::ZoneSystem;

// A vector has its own parentheses, so (1, 2, 3) stays recognisable as one argument among several.
std::string Arg(eng::Vec3 value) {
    return "(" + eng::Text::Shortest(value.x) + ", " + eng::Text::Shortest(value.y) + ", " +
           eng::Text::Shortest(value.z) + ")";
}
std::string Arg(float value) {
    return eng::Text::Shortest(value);
}
std::string Arg(int value) {
    return eng::Text::Int(value);
}
// Without this overload a bool would be promoted to int and logged as a number.
std::string Arg(bool value) {
    return eng::Text::Bool(value);
}

// An out-of-range value shows as its number, so a bad cast still reads clearly in a failed assertion.
std::string Arg(GroundMaterial value) {
    switch (value) {
        case GroundMaterial::Wood:
            return "Wood";
        case GroundMaterial::Concrete:
            return "Concrete";
        case GroundMaterial::Plastic:
            return "Plastic";
    }
    // Reached only by a value that is none of the named materials.
    return eng::Text::Int(static_cast<int>(value));
}
std::string Arg(ZoneSystem::ZoneType value) {
    switch (value) {
        case ZoneSystem::ZoneType::City:
            return "City";
        case ZoneSystem::ZoneType::Forest:
            return "Forest";
        case ZoneSystem::ZoneType::Beach:
            return "Beach";
        case ZoneSystem::ZoneType::Indoor:
            return "Indoor";
    }
    return eng::Text::Int(static_cast<int>(value));
}
std::string Arg(GameFxEvents::BlockerType value) {
    switch (value) {
        case GameFxEvents::BlockerType::HumanTower:
            return "HumanTower";
        case GameFxEvents::BlockerType::StaticBlocker:
            return "StaticBlocker";
    }
    return eng::Text::Int(static_cast<int>(value));
}

}  // namespace

// Overload resolution picks an Arg for each payload type, so an event with a new type needs an
// overload above before it compiles. The handler keeps the name as a bare pointer, which must
// outlive the subscription; the constructor passes string literals. It also captures this, so the
// recorder must stay where it is.
template <class... A>
void GameFxRecorder::Listen(eng::Event<A...>& event, const char* name) {
    subscriptions_.Add(event.Subscribe([this, name](A... args) { Note(name, {Arg(args)...}); }));
}

// Each event is paired with its name by hand, and the text is what tests compare against. An event
// added to GameFxEvents is not logged until it gets a line here.
GameFxRecorder::GameFxRecorder() {
    Listen(GameFxEvents::OnBallLeftHand, "OnBallLeftHand");
    Listen(GameFxEvents::OnBallReceivedByPerson, "OnBallReceivedByPerson");
    Listen(GameFxEvents::OnBallHitGround, "OnBallHitGround");
    Listen(GameFxEvents::OnBallSplashedDown, "OnBallSplashedDown");
    Listen(GameFxEvents::OnBallEnteredHoop, "OnBallEnteredHoop");
    Listen(GameFxEvents::OnBallExitedHoop, "OnBallExitedHoop");
    Listen(GameFxEvents::OnBallHitNet, "OnBallHitNet");
    Listen(GameFxEvents::OnPersonSplashedDown, "OnPersonSplashedDown");
    Listen(GameFxEvents::OnPersonJump, "OnPersonJump");
    Listen(GameFxEvents::OnPersonDunk, "OnPersonDunk");
    Listen(GameFxEvents::OnPersonShoot, "OnPersonShoot");
    Listen(GameFxEvents::OnDunkEventStarted, "OnDunkEventStarted");
    Listen(GameFxEvents::OnDunkEventStateUpdated, "OnDunkEventStateUpdated");
    Listen(GameFxEvents::OnDunkEventEnded, "OnDunkEventEnded");
    Listen(GameFxEvents::OnDunkCompleted, "OnDunkCompleted");
    Listen(GameFxEvents::OnDunkSucceeded, "OnDunkSucceeded");
    Listen(GameFxEvents::OnShotFailed, "OnShotFailed");
    Listen(GameFxEvents::OnDunkFailed, "OnDunkFailed");
    Listen(GameFxEvents::OnZoneLoaded, "OnZoneLoaded");
    Listen(GameFxEvents::OnLevelUnloading, "OnLevelUnloading");
    Listen(GameFxEvents::OnLevelWon, "OnLevelWon");
    Listen(GameFxEvents::OnLevelFailed, "OnLevelFailed");
    Listen(GameFxEvents::OnFeverStarted, "OnFeverStarted");
    Listen(GameFxEvents::OnFeverEnded, "OnFeverEnded");
    Listen(GameFxEvents::OnFeverStateUpdated, "OnFeverStateUpdated");
    Listen(GameFxEvents::OnBallBlocked, "OnBallBlocked");
    Listen(GameFxEvents::OnBallBouncedOffTrampoline, "OnBallBouncedOffTrampoline");
    Listen(GameFxEvents::OnBallEnteredSlide, "OnBallEnteredSlide");
    Listen(GameFxEvents::OnBallExitedSlide, "OnBallExitedSlide");
    Listen(GameFxEvents::OnHoopBreak, "OnHoopBreak");
}

std::vector<std::string> GameFxRecorder::Names() const {
    std::vector<std::string> names;
    names.reserve(log_.size());
    for (const std::string& line : log_) {
        // Note writes a '(' straight after the name, so the first one ends it even when an
        // argument has its own: "OnBallHitGround((1, 2, 3), Wood, 0.5)" gives "OnBallHitGround".
        names.push_back(line.substr(0, line.find('(')));
    }
    return names;
}

// Joins the texts in argument order; with no arguments the line is the name and "()". Vectors
// contain ", " too, so a line cannot be split back into arguments on that separator.
void GameFxRecorder::Note(const char* name, std::initializer_list<std::string> args) {
    std::string line = name;
    line += '(';
    // Empty for the first argument and ", " from then on, so no separator leads or trails.
    const char* separator = "";
    for (const std::string& arg : args) {
        line += separator;
        line += arg;
        separator = ", ";
    }
    line += ')';
    log_.push_back(std::move(line));
}

}  // namespace testsupport
