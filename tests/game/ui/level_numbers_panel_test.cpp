/*
 * Moves one strip of level numbers through a table of level indices, then gives a single element a
 * state outside its enum. The strip's states are not read directly: the fill colour is matched
 * back to the element's own palette and the letters are joined into one string per row.
 */
#include "game/ui/level_numbers_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/init/game_systems.h"
#include "game/ui/level_number_element.h"
#include "shipped_game.h"

namespace quellon::ui_testing {
namespace {

using ::testing::ElementsAreArray;
using State = LevelNumberElement::LevelState;
using Vantrel::Init::GameSystems;

// 'P'assed, 'C'urrent or 'F'uture, read from the element's colour.
char StateOf(const LevelNumberElement& element) {
    // The order counts if two palette entries are equal: the earlier one wins. A colour outside
    // the palette gives '?', which no expected string contains.
    const eng::Color shown = element.bgImageFill->color;
    if (shown == element.passedLevelColor) return 'P';
    if (shown == element.currentLevelColor) return 'C';
    if (shown == element.futureLevelColor) return 'F';
    return '?';
}

TEST(LevelNumbersPanelTest, TheStripShowsTheZonesLevelsAroundTheCurrentOne) {
    ShippedGame game;
    ASSERT_EQ(GameSystems::ZoneSystem()->ZoneLevelCount(), 6);
    auto& strip = *game.Instantiate("UI/ZoneStrip").GetComponent<LevelNumbersPanel>();
    // Indices count from zero. With six levels to a zone, 7 / 6 gives 1 and leaves 1: one full
    // zone lies before, the numbers run from 7 to 12, the second element is current and the zone
    // labels read 2 and 3.
    const struct {
        int levelIndex;
        std::vector<std::string> numbers;
        std::string states;
        const char* currentZone;
        const char* nextZone;
    } cases[] = {
        {7, {"7", "8", "9", "10", "11", "12"}, "PCFFFF", "2", "3"},
        {0, {"1", "2", "3", "4", "5", "6"}, "CFFFFF", "1", "2"},
        {5, {"1", "2", "3", "4", "5", "6"}, "PPPPPC", "1", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelIndex);
        GameSystems::ZoneSystem()->LevelCreated(c.levelIndex);
        strip.SetupPanel(c.levelIndex);

        // The strip is shared by the rows, so a setup that added elements instead of refilling
        // them would show 12 on the second row.
        ASSERT_EQ(strip.Elements().size(), 6u) << "made once";
        std::vector<std::string> numbers;
        std::string states;
        for (const eng::Ref<LevelNumberElement>& element : strip.Elements()) {
            numbers.push_back(element->text->GetText());
            states += StateOf(*element);
        }
        EXPECT_THAT(numbers, ElementsAreArray(c.numbers));
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(strip.currentZoneText->GetText(), c.currentZone);
        EXPECT_EQ(strip.nextZoneText->GetText(), c.nextZone);
    }
    EXPECT_EQ(game.Escaped(), "");
}

TEST(LevelNumberElementTest, AStateOutsideTheThreeKeepsTheColour) {
    ShippedGame game;
    auto& element = *game.Instantiate("UI/LevelNumberElement").GetComponent<LevelNumberElement>();
    // Future goes in first so that the colour to be kept is known; the second call must still
    // change the number.
    element.SetupElement(3, State::Future);
    element.SetupElement(4, static_cast<State>(7));
    EXPECT_EQ(element.text->GetText(), "4");
    EXPECT_EQ(element.bgImageFill->color, element.futureLevelColor);
}

}  // namespace
}  // namespace quellon::ui_testing
