/*
 * Builds the game's panels through a UIFactory and decides what a back key press does. The start
 * panel comes first; the rest follow at once or when the next scene has loaded, depending on
 * loadUIOnStart. Panels given this window report back through PanelOpened and PanelClosed, which
 * keep panelStack in opening order. Each frame polls for the back key, which goes to the topmost
 * thing that can take it.
 */
#include "game/ui/window.h"

#include "commons/data/persistence.h"
#include "commons/ui/ui_factory.h"
#include "engine/core/application.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "game/ui/popup_panel.h"
#include "game/ui/settings_menu/pop_up_settings.h"

namespace quellon::ProjectInitializer::UI {

using Commons::UI::IWindow;
using Commons::UI::UIFactory;

void Window::OnFirstFrame() {
    startPanel = &MakePanel("StartPanel", nullptr, nullptr);
    startPanel->Open();
    if (loadUIOnStart) {
        LoadUI();
        return;
    }
    sceneLoaded_ = eng::Engine::Current().sceneLoaded.Subscribe(
        [this](eng::Scene&) {
            // Released before building, so that a later scene load does not make a second set of
            // panels.
            sceneLoaded_.Release();
            LoadUI();
        },
        Weak());
}

void Window::LoadUI() {
    homePanel = &MakePanel("HomePanel", nullptr, this);
    homePanel->Open();
    // Takes the home panel as its previous one, so the home panel must already exist. The same
    // holds for the failure and store panels.
    levelSuccessPanel = &MakePanel("LevelSuccessPanel", homePanel.Get(), this);
    levelFailurePanel = &MakePanel("LevelFailurePanel", homePanel.Get(), this);
    // With no window to report to, this panel stays off panelStack. The same goes for the start,
    // level and tutorial panels.
    levelLoadingPanel = &MakePanel("LevelLoadingPanel", nullptr, nullptr);
    levelPanel = &MakePanel("LevelPanel", nullptr, nullptr);
    tutorialPanel = &MakePanel("TutorialPanel", nullptr, nullptr);
    storePanel = &MakePanel("StorePanel", homePanel.Get(), this);
}

Window::Panel& Window::MakePanel(const char* resourceName, Panel* previous, IWindow* window) {
    UIFactory* factory = UIFactory::Instance();
    if (factory == nullptr)
        throw eng::InvalidOperationError("The window builds its panels through a UIFactory, and none exists");
    Panel& panel = factory->GetPanel<Panel>(resourceName);
    panel.Initialize(previous, window);
    return panel;
}

void Window::PanelOpened(Panel& panel) {
    panelStack.emplace_back(&panel);
}

void Window::PanelClosed(Panel& panel) {
    // Only the top may be popped. With home and store open, closing the store pops it and tells
    // home; a close reported for home while the store is on top is just logged, and both stay.
    if (panelStack.empty() || panelStack.back().Get() != &panel) {
        eng::Log::Info("[Window] " + panel.GetObject().Name(), this);
        return;
    }
    panelStack.pop_back();
    if (!panelStack.empty()) {
        if (Panel* top = panelStack.back().Get()) top->OnSubPanelClosed(panel);
    }
}

void Window::OnFrame() {
    if (eng::Input::Current().BackPressed()) OnBackKey();
}

void Window::OnBackKey() {
    // The settings pop-up lies above every panel and pop-up.
    if (Sorrel::Visual::UI::PopUpSettings* settings = Sorrel::Visual::UI::PopUpSettings::Instance();
        settings != nullptr && settings->IsShown()) {
        settings->Hide();
        return;
    }
    if (CloseTopPopup()) return;
    if (!panelStack.empty()) {
        if (Panel* top = panelStack.back().Get()) top->OnBackButtonPressed();
        return;
    }
    // Reached only with no pop-up open and an empty stack. Saving comes before the request to
    // quit.
    Commons::Data::Persistence::Instance().Save();
    eng::Application::Quit();
}

bool Window::CloseTopPopup() {
    // Only when the key goes down, so the search costs nothing in a steady frame. Pop-ups are drawn in
    // hierarchy order: the last one found is on top.
    PopupPanel* top = nullptr;
    for (PopupPanel* popup : eng::World::Current().FindAll<PopupPanel>()) {
        if (popup->IsOpen()) top = popup;
    }
    if (top == nullptr) return false;
    top->Close();
    return true;
}

void Window::OnDestroy() {
    sceneLoaded_.Release();
}

}  // namespace quellon::ProjectInitializer::UI
