/*
 * Shows a debug window over the game's picture and keeps the pointer events that belong to it away
 * from the game. Handle sees each event first: F1 flips open_, and the first opening sets up
 * ImGui, which then stays until the destructor. Draw does nothing while closed; when open it
 * builds and renders one whole ImGui frame, reading the world's scenes afresh. Job buttons do not
 * act during drawing but hand their press to the post action.
 */
#include "app/desktop/debug_overlay.h"

#include <string>

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "commons/init/base_game_systems.h"
#include "commons/utility/coroutines/job_manager_gui.h"
#include "engine/object/world.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/shooter.h"
#include "game/services/level_number.h"

namespace vantrel::app {

namespace {

// Has no default case, so a compiler that warns about unhandled enumerators can point out a new
// state. The "?" is for a value outside the enumeration.
const char* StateName(quellon::Shooter::AnimationState state) {
    using State = quellon::Shooter::AnimationState;
    switch (state) {
        case State::Idle:
            return "Idle";
        case State::Catch:
            return "Catch";
        case State::Throw:
            return "Throw";
        case State::ThrowStationary:
            return "ThrowStationary";
        case State::Dunk:
            return "Dunk";
        case State::Cheer:
            return "Cheer";
        case State::Fail:
            return "Fail";
        case State::Free:
            return "Free";
    }
    return "?";
}

const char* BallStateName(quellon::Ball::State state) {
    switch (state) {
        case quellon::Ball::State::Received:
            return "Received";
        case quellon::Ball::State::Airborne:
            return "Airborne";
        case quellon::Ball::State::Free:
            return "Free";
    }
    return "?";
}

}  // namespace

// Neither pointer is owned, but both are kept for the later ImGui set-up. The GL context still has
// to exist when the destructor runs, as the OpenGL backend frees its objects there.
DebugOverlay::DebugOverlay(SDL_Window* window, void* glContext, Actions actions)
    : window_(window), glContext_(glContext), actions_(std::move(actions)) {}

DebugOverlay::~DebugOverlay() {
    // An overlay that was never opened has no context to take down. Otherwise the backends go
    // first, because they keep their data in the ImGui context.
    if (!started_) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DebugOverlay::Handle(const SDL_Event& event) {
    // Key repeats are left out, or holding F1 down would open and close the overlay over and over.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && event.key.repeat == 0) {
        open_ = !open_;
        // Runs once: closing leaves started_ set, and a later opening reuses the context. An open
        // overlay therefore has a context, which the code below and Draw rely on.
        if (open_ && !started_) {
            IMGUI_CHECKVERSION();
            ImGui::CreateContext();
            ImGui::GetIO().IniFilename = nullptr;  // nothing written beside the game
            ImGui::StyleColorsDark();
            ImGui_ImplSDL2_InitForOpenGL(window_, glContext_);
            ImGui_ImplOpenGL3_Init("#version 330 core");
            started_ = true;
        }
        return true;
    }
    if (!open_) return false;
    // ImGui is shown every event while open, but only pointer events can be kept from the game;
    // keys reach both.
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    const bool pointer = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                         event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEWHEEL;
    // ImGui works this flag out in NewFrame, so it reflects the last frame drawn, not this very
    // event.
    return pointer && io.WantCaptureMouse;
}

void DebugOverlay::Draw(const eng::World& world, const FrameTimes& times) {
    if (!open_) return;
    // The backends come first: they supply the display size and input that ImGui::NewFrame works
    // with.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::Begin("Vantrel (F1)", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::Text("frame %.1f ms   p50 %.1f   p99 %.1f", 1000.0 * times.Last(),
                1000.0 * times.RecentPercentile(0.5), 1000.0 * times.RecentPercentile(0.99));
    // The level number is asked for only once there is a level system.
    if (quellon::Commons::Init::BaseGameSystems::LevelSystem() != nullptr)
        ImGui::Text("level %d", quellon::Vantrel::Support::CurrentLevelNumber());
    for (const auto& scene : world.Scenes()) {
        if (scene->IsUnloading()) continue;
        for (const auto& root : scene->Roots()) {
            if (const auto* shooter = root->GetComponent<quellon::Shooter>())
                ImGui::Text("%s: %s", root->Name().c_str(), StateName(shooter->AnimState()));
            if (const auto* ball = root->GetComponent<quellon::Ball>())
                ImGui::Text("ball: %s", BallStateName(ball->CurrentState()));
        }
    }
#ifdef VANTREL_DEVELOPMENT
    // Called directly from the draw, so both actions have to be set in development builds: an
    // empty std::function throws when called.
    if (ImGui::Button("Restart level")) actions_.restart();
    ImGui::SameLine();
    if (ImGui::Button("Skip level")) actions_.skip();
#endif
    ImGui::End();
    // Has to come before ImGui::Render, which closes the frame to further windows.
    DrawJobButtons();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DebugOverlay::DrawJobButtons() {
    using quellon::Commons::Utility::Coroutines::JobManagerGUI;
    JobManagerGUI* gui = eng::FindFirst<JobManagerGUI>();
    if (gui == nullptr) return;
    const int width = static_cast<int>(ImGui::GetIO().DisplaySize.x);
    constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                        ImGuiWindowFlags_AlwaysAutoResize;
    // Counts from 0 again in each frame, so the same button keeps the same window name from one
    // frame to the next. ImGui does not display what follows "##".
    int index = 0;
    for (const JobManagerGUI::Button& button : JobManagerGUI::Buttons(width)) {
        ImGui::SetNextWindowPos(ImVec2(static_cast<float>(button.x), static_cast<float>(button.y)));
        // Windows are told apart by name alone.
        const std::string window = "##job" + std::to_string(index++);
        ImGui::Begin(window.c_str(), nullptr, kFlags);
        const std::string label(button.text);
        if (ImGui::Button(label.c_str(),
                          ImVec2(static_cast<float>(button.width), static_cast<float>(button.height)))) {
            // The press runs later, when the panel may be gone. The weak handle is asked first,
            // and the plain pointer is used only if the owner still lives. The action is copied
            // because the button does not outlast the loop.
            actions_.post([owner = gui->Weak(), gui, action = button.action] {
                if (owner.Alive()) gui->Press(action);
            });
        }
        ImGui::End();
    }
}

}  // namespace vantrel::app
