/*
 * Checks how the initializer validates its two common parameter assets and gathers them into a map
 * from id to asset. The validity test resets the assets, spoils them by one table row and compares
 * the error raised, if there is one, by exact type, parameter name and message. The map tests call
 * SetupGameParameters, which fills in the common entries and lets a subclass add its own through a
 * hook, with an id allowed only once.
 */
#include "commons/init/base_game_initializer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "commons/init/common_system_args.h"
#include "commons/levels/per_scene_level_world_parameters.h"
#include "engine/core/errors.h"
#include "engine/engine.h"
#include "engine/time/clock.h"

namespace {

using quellon::Commons::Init::AddSystemParameters;
using quellon::Commons::Init::BaseGameInitializer;
using quellon::Commons::Init::CommonSystemArgs;
using quellon::Commons::Init::SystemParameterMap;
using quellon::Commons::Levels::LevelSystemParameters;
using quellon::Commons::Levels::PerSceneLevelWorldParameters;
using quellon::Commons::Shop::CurrencySystemParameters;

// An initializer with valid common parameters, in the Init scene.
class CommonParametersTest : public ::testing::Test {
  protected:
    // The engine member is already running when this body starts, so the scene and the object can
    // be created here.
    CommonParametersTest() {
        engine.GetWorld().CreateScene("Init");
        initializer = eng::CreateObject("Utility").AddComponent<BaseGameInitializer>();
        GiveValidParameters(*initializer);
    }

    // Replaces both assets with new ones instead of repairing the old, because a test row may have
    // set either pointer to null or changed its fields. The type names are left at their defaults,
    // which must therefore pass validation.
    static void GiveValidParameters(BaseGameInitializer& target) {
        target.levelSystemParameters = std::make_shared<LevelSystemParameters>();
        target.levelSystemParameters->levelEndSignalDelay = 1.5f;
        target.levelSystemParameters->levelWorldParameters = std::make_shared<PerSceneLevelWorldParameters>();
        target.currencySystemParameters = std::make_shared<CurrencySystemParameters>();
        target.currencySystemParameters->startingSoftCurrencyAmount = 100;
    }

    // Declared before the engine, which is built from it: members are constructed in this order
    // and destroyed in reverse.
    eng::ManualClock clock;
    eng::Engine engine{clock};
    BaseGameInitializer* initializer = nullptr;
};

// One row of the validity table: a change that is applied to valid parameters, and the error that
// must follow from it. The last two fields are empty when no error is expected.
struct ValidityCase {
    std::string name;
    std::function<void(BaseGameInitializer&)> spoil;
    // typeid(void) when the parameters must pass.
    std::type_index error;
    std::string paramName;
    std::string message;
};

// Parameter names are compared whole, as asset and field joined by a dot, so renaming one in the
// initializer has to be matched here.
const std::string kLevelTypeName = "LevelSystemParameters.LevelTypeName";
const std::string kLevelWorldTypeName = "LevelSystemParameters.LevelWorldTypeName";
const std::string kDelay = "LevelSystemParameters.LevelEndSignalDelay";
const std::string kWorldParameters = "LevelSystemParameters.LevelWorldParameters";
const std::string kStartingAmount = "CurrencySystemParameters.StartingSoftCurrencyAmount";
const std::string kNullOrEmpty = "Parameter null or empty";
const std::string kLessThanZero = "Value less than 0";
const std::string kMustImplement = "World parameters class must implement ILevelWorldParameters";

// No ArgumentError has the type void, so a row marked this way also fails if an error is raised
// after all.
const std::type_index kPasses = typeid(void);
const std::type_index kNull = typeid(eng::ArgumentNullError);
const std::type_index kOutOfRange = typeid(eng::ArgumentOutOfRangeError);
// The catch clause takes this type and those derived from it, so the rows need the exact type to
// tell a null or out-of-range error from a plain one.
const std::type_index kArgument = typeid(eng::ArgumentError);

// Dereferences the asset without a check, so a row must not call it after setting
// levelSystemParameters to null.
LevelSystemParameters& LevelOf(BaseGameInitializer& initializer) {
    return *initializer.levelSystemParameters;
}

std::vector<ValidityCase> ValidityCases() {
    return {
        {"ValidParametersPass", [](BaseGameInitializer&) {}, kPasses, "", ""},
        {"ZeroDelayAndZeroStartingAmountPass",
         [](BaseGameInitializer& i) {
             // Zero is the lowest value allowed for both numbers; the rows with -0.01 and -1 lie
             // just below it.
             LevelOf(i).levelEndSignalDelay = 0.0f;
             i.currencySystemParameters->startingSoftCurrencyAmount = 0;
         },
         kPasses, "", ""},
        {"EmptyLevelTypeName", [](BaseGameInitializer& i) { LevelOf(i).levelTypeName = ""; }, kNull,
         kLevelTypeName, kNullOrEmpty},
        // Blank must fail here, not later as an unknown type.
        {"SpacesOnlyLevelTypeName", [](BaseGameInitializer& i) { LevelOf(i).levelTypeName = "   "; }, kNull,
         kLevelTypeName, kNullOrEmpty},
        {"WhiteSpaceLevelTypeName", [](BaseGameInitializer& i) { LevelOf(i).levelTypeName = "\t\r\n "; },
         kNull, kLevelTypeName, kNullOrEmpty},
        {"EmptyLevelWorldTypeName", [](BaseGameInitializer& i) { LevelOf(i).levelWorldTypeName = ""; }, kNull,
         kLevelWorldTypeName, kNullOrEmpty},
        {"SpacesOnlyLevelWorldTypeName", [](BaseGameInitializer& i) { LevelOf(i).levelWorldTypeName = "  "; },
         kNull, kLevelWorldTypeName, kNullOrEmpty},
        {"NegativeDelay", [](BaseGameInitializer& i) { LevelOf(i).levelEndSignalDelay = -0.01f; },
         kOutOfRange, kDelay, kLessThanZero},
        {"MissingWorldParameters", [](BaseGameInitializer& i) { LevelOf(i).levelWorldParameters = nullptr; },
         kArgument, kWorldParameters, kMustImplement},
        {"WorldParametersOfAnotherClass",
         [](BaseGameInitializer& i) {
             // The field accepts this pointer at compile time, so the wrong class can be found
             // only by a check at run time. It gives the same error as a missing asset.
             LevelOf(i).levelWorldParameters = std::make_shared<CurrencySystemParameters>();
         },
         kArgument, kWorldParameters, kMustImplement},
        {"NegativeStartingAmount",
         [](BaseGameInitializer& i) { i.currencySystemParameters->startingSoftCurrencyAmount = -1; },
         kOutOfRange, kStartingAmount, kLessThanZero},
        // Two faults in neighbouring rules: only the earlier is reported.
        {"BlankTypeNameBeforeBlankWorldTypeName",
         [](BaseGameInitializer& i) {
             // This row and the three after it each break two neighbouring rules. Together they
             // fix the whole order: level type name, level world type name, delay, world
             // parameters, starting amount.
             LevelOf(i).levelTypeName = " ";
             LevelOf(i).levelWorldTypeName = "";
         },
         kNull, kLevelTypeName, kNullOrEmpty},
        {"BlankWorldTypeNameBeforeNegativeDelay",
         [](BaseGameInitializer& i) {
             LevelOf(i).levelWorldTypeName = "";
             LevelOf(i).levelEndSignalDelay = -1.0f;
         },
         kNull, kLevelWorldTypeName, kNullOrEmpty},
        {"NegativeDelayBeforeMissingWorld",
         [](BaseGameInitializer& i) {
             LevelOf(i).levelEndSignalDelay = -1.0f;
             LevelOf(i).levelWorldParameters = nullptr;
         },
         kOutOfRange, kDelay, kLessThanZero},
        {"MissingWorldBeforeNegativeStartingAmount",
         [](BaseGameInitializer& i) {
             // The last pair crosses from one asset to the other: level parameters are checked in
             // full before the currency ones.
             LevelOf(i).levelWorldParameters = nullptr;
             i.currencySystemParameters->startingSoftCurrencyAmount = -5;
         },
         kArgument, kWorldParameters, kMustImplement},
        // A missing asset is reported under its own name rather than crashing on its fields.
        {"MissingLevelSystemParameters", [](BaseGameInitializer& i) { i.levelSystemParameters = nullptr; },
         kNull, "LevelSystemParameters", kNullOrEmpty},
        {"MissingCurrencySystemParameters",
         [](BaseGameInitializer& i) { i.currencySystemParameters = nullptr; }, kNull,
         "CurrencySystemParameters", kNullOrEmpty},
    };
}

TEST_F(CommonParametersTest, ValidityRulesReportTheFirstFaultOnly) {
    for (const ValidityCase& c : ValidityCases()) {
        SCOPED_TRACE(c.name);
        // Needed for each row, since all rows share one initializer and the damage of the previous
        // row would otherwise be reported first.
        GiveValidParameters(*initializer);
        c.spoil(*initializer);

        try {
            initializer->CheckCommonParametersValidity();
            // Reached only when nothing was thrown, so it fails for each row that expects an
            // error.
            EXPECT_EQ(c.error, kPasses) << "no error raised";
        } catch (const eng::ArgumentError& error) {
            // Takes the type of the object actually thrown, not of the reference it was caught by,
            // so a derived error cannot pass as a plain ArgumentError.
            EXPECT_EQ(std::type_index(typeid(error)), c.error);
            EXPECT_EQ(error.ParamName(), c.paramName);
            EXPECT_EQ(error.Message(), c.message);
        }
    }
}

TEST_F(CommonParametersTest, CommonIdsMapToTheAssets) {
    // The values are plain pointers to the initializer's own assets, so the comparison is by
    // identity: a copy with equal fields would not match.
    const SystemParameterMap expected = {
        {CommonSystemArgs::LevelSystemParameters, initializer->levelSystemParameters.get()},
        {CommonSystemArgs::CurrencySystemParameters, initializer->currencySystemParameters.get()},
    };
    EXPECT_EQ(initializer->SetupGameParameters(), expected);
}

// Adds entries the way a game layer does.
class InitializerWithExtras : public BaseGameInitializer {
  public:
    // Ids to add on top of the common ones; left empty, the class behaves like its base.
    std::vector<int> extraIds;

  protected:
    // Called during SetupGameParameters with the map being built. Each id gets the same currency
    // asset, which is allowed because only ids have to be unique.
    void AddGameSpecificParameters(SystemParameterMap& gameSystemArgs) override {
        for (const int id : extraIds)
            AddSystemParameters(gameSystemArgs, id, currencySystemParameters.get());
    }
};

TEST_F(CommonParametersTest, GameLayerEntriesJoinTheCommonOnes) {
    auto* extended = eng::CreateObject("Extended").AddComponent<InitializerWithExtras>();
    // The fixture prepared only its own initializer, so this second one needs assets too before
    // its map is built.
    GiveValidParameters(*extended);
    extended->extraIds = {1, 99};

    const SystemParameterMap map = extended->SetupGameParameters();

    std::vector<int> ids;
    for (const auto& [id, parameters] : map)
        ids.push_back(id);
    // The ids come out in ascending order whatever the order of insertion. The common ones are
    // 10000 for the level parameters and 10001 for the currency parameters, well away from the
    // small ids added here.
    EXPECT_EQ(ids, (std::vector<int>{1, 99, 10000, 10001}));
    EXPECT_EQ(map.at(1), extended->currencySystemParameters.get());
}

TEST_F(CommonParametersTest, ATakenIdFailsWithAnArgumentError) {
    auto* extended = eng::CreateObject("Extended").AddComponent<InitializerWithExtras>();
    GiveValidParameters(*extended);
    // Takes the id of a common entry, so two entries compete for 10000. The call must fail instead
    // of letting one silently replace the other.
    extended->extraIds = {CommonSystemArgs::LevelSystemParameters};

    try {
        extended->SetupGameParameters();
        ADD_FAILURE() << "a duplicate id was accepted";
    } catch (const eng::ArgumentError& error) {
        // The exact type again: a taken id is neither a null nor an out-of-range argument, so
        // those derived errors would be wrong here.
        EXPECT_EQ(std::type_index(typeid(error)), std::type_index(typeid(eng::ArgumentError)));
        // The message has to contain the id, so that whoever adds an entry can see which one is
        // taken.
        EXPECT_NE(error.Message().find("10000"), std::string::npos) << error.Message();
    }
}

}  // namespace
