// The content check of the screens: every widget the game finds by name is there, active, alone with
// its name and with the component taken from it; the numbered families are whole; every control calls
// handlers that exist with the argument they take, in the order the game relies on; the display
// components are set up as their classes need; and the layout holds at four screen sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/screens/kit.h"
#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/physics/physics.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "game/match/game_controller.h"
#include "game/screens/fade_panel.h"
#include "game/screens/field_value_label.h"
#include "game/screens/message_banner.h"
#include "game/screens/message_dialog.h"
#include "game/screens/setting_toggle.h"
#include "game/screens/side_panel_slider.h"
#include "game/screens/transition_follower.h"
#include "game/screens/two_page_slider.h"
#include "game/screens/zoom_popup.h"
#include "tests/content/screens_fixture.h"
#include "tests/engine/platform/test_support.h"

namespace {

using namespace feltline;
using eng::ArgKind;
using eng::GameObject;
using screens_test::BuiltScreens;

// One set of screens serves the whole suite: it is built before the first test and deleted after
// the last. The tests therefore read it and leave it as it is, since a switched-off object or a
// moved widget would still be so in the next test. A test that has to run frames or start-up steps
// builds its own BuiltScreens, as ScreensWithTheGame below does.
class ScreensContent : public ::testing::Test {
protected:
    // googletest calls this once for the suite, not once per test, so the tests share the cost of
    // building the screens.
    static void SetUpTestSuite() { built = new BuiltScreens(); }
    // Deleting here ends the screens' life while the program still runs. A static object would
    // instead be destroyed at exit, in an order relative to other statics that is hard to control.
    static void TearDownTestSuite() {
        delete built;
        built = nullptr;
    }
    // Null except while this suite runs. The tests use it without checking, because SetUpTestSuite
    // has run by then.
    static BuiltScreens* built;
};
BuiltScreens* ScreensContent::built = nullptr;

// ---------------------------------------------------------------------------------------------------
// What start-up and the components find, and what they take from it.

enum class Need {
    // Object and Transform pass for the same objects, because Has returns true for both. The
    // difference records what the game takes from the object it finds.
    Object,
    Transform,
    Rect,
    Text,
    Image,
    RawImage,
    Slider,
    InputField,
    // From here on a need stands for a component together with what must sit beside it on the same
    // object, so one lookup can fail for a missing neighbour as well as for a missing component.
    Banner,
    FadePanel,
    Popup,
    Dialog
};

// Answers from the object alone: children and parents are not searched. The switch has no default,
// so a compiler that warns about unhandled enum values can point here when a Need is added without
// its case.
bool Has(const GameObject& go, Need need) {
    switch (need) {
        case Need::Object:
        case Need::Transform:
            return true;
        case Need::Rect:
            return eng::RectOf(go) != nullptr;
        case Need::Text:
            return go.GetComponent<eng::Text>() != nullptr;
        case Need::Image:
            return go.GetComponent<eng::Image>() != nullptr;
        case Need::RawImage:
            return go.GetComponent<eng::RawImage>() != nullptr;
        case Need::Slider:
            return go.GetComponent<eng::Slider>() != nullptr;
        case Need::InputField:
            return go.GetComponent<eng::InputField>() != nullptr;
        // The banner component alone is not enough; its object must be a rect transform too. The
        // fade panel below has the same rule.
        case Need::Banner:
            return go.GetComponent<MessageBanner>() && eng::RectOf(go);
        case Need::FadePanel:
            return go.GetComponent<FadePanel>() && eng::RectOf(go);
        // The popup needs a canvas group on its own object. Its content and text are children, and
        // ChildrenFoundUnderTheirParentsAreThere looks for those.
        case Need::Popup:
            return go.GetComponent<ZoomPopup>() && go.GetComponent<eng::CanvasGroup>();
        // No entry in the lookup tables uses this need. ChildrenFoundUnderTheirParentsAreThere
        // goes through all objects with it and expects exactly one to pass, so the dialog is
        // recognised by its components and not by its name.
        case Need::Dialog:
            return go.GetComponent<MessageDialog>() && go.GetComponent<eng::Text>() &&
                   go.GetComponent<eng::LayoutElement>();
    }
    // Reached only by a value outside the enum, since every named need returns from its case.
    return false;
}

struct Lookup {
    // An owned string, because the names of family members and screens are put together at run
    // time and have no constant to point to.
    std::string name;
    Need need;
};

// A family: prefix + 0 .. count - 1, and nothing beyond.
struct Family {
    // A view, so it must refer to text that outlives the Family. The entries in Families() use the
    // constants in names and meet this.
    std::string_view prefix;
    int count;
    Need need;
    std::string_view suffix = "";
};

// Names added here are checked in both settings: in the screens built alone, for being unique,
// active and equipped with their component, and in the full game scene, for not being used a
// second time by the table.
std::vector<Lookup> SingleLookups() {
    using namespace names;
    // The need is the component taken from the object. Where the object itself is all that is
    // wanted, Object is enough, and asking for more here would tie the layout to something the
    // game does not use.
    std::vector<Lookup> l = {
        {std::string(kCanvas), Need::Rect},
        {std::string(kMessageBanner), Need::Banner},
        {std::string(kBallInHandPanel), Need::Object},
        {std::string(kHudCornerA), Need::Rect},
        {std::string(kHudCornerB), Need::Rect},
        {std::string(kAimControlsPrimary), Need::Object},
        {std::string(kAimControlsSecondary), Need::Object},
        {std::string(kScorePanel), Need::Object},
        {std::string(kPowerHighlight), Need::Object},
        {std::string(kPowerText), Need::Text},
        {std::string(kHudRoot), Need::Rect},
        {std::string(kPowerSliderControls), Need::Object},
        {std::string(kStrokeSliderControls), Need::Object},
        {std::string(kPowerSlider), Need::Slider},
        {std::string(kStrokeHint), Need::Rect},
        {std::string(kDragHint), Need::Rect},
        {std::string(kMessagePanel), Need::Object},
        {std::string(kMessageText), Need::Text},
        {std::string(kHiddenAtStartObject), Need::Object},
        {std::string(kSpinPanel), Need::FadePanel},
        {std::string(kSpinKnob), Need::Rect},
        {std::string(kHudCornerC), Need::Rect},
        {std::string(kSpinIndicator), Need::Rect},
        {std::string(kHudPanel), Need::Image},
        {std::string(kScoreText), Need::Text},
        {std::string(kMultiplierText), Need::Text},
        {std::string(kClockText), Need::Text},
        {std::string(kModeLabel), Need::Text},
        {std::string(kBallLabels), Need::Object},
        {std::string(kClothName), Need::Text},
        {std::string(kClothPatternName), Need::Text},
        {std::string(kGuideModePreview), Need::Image},
        {std::string(kGuideModeName), Need::Text},
        {std::string(kSensitivitySlider), Need::Slider},
        {std::string(kTabMarkerA), Need::Transform},
        {std::string(kTabMarkerB), Need::Transform},
        {std::string(kFrameOptionMarker), Need::Transform},
        {std::string(kDifficultyMarker), Need::Transform},
        {std::string(kModeObjectA), Need::Object},
        {std::string(kModeObjectB), Need::Object},
        {std::string(kComputerAvatarImage), Need::Image},
        {std::string(kComputerNameText), Need::Text},
        {std::string(kSingleAvatarImage), Need::Image},
        {std::string(kSingleNameField), Need::InputField},
        {std::string(kGameTypeLabel), Need::Text},
        {std::string(kMatchTypeLabel), Need::Text},
        {std::string(kAvatarScreenTitle), Need::Text},
        {std::string(kCueScreenTitle), Need::Text},
        {std::string(kCueChoiceMarker), Need::Transform},
        {std::string(kResultTitle), Need::Text},
        {std::string(kWinnerMarker), Need::Transform},
        {std::string(kResultScore), Need::Text},
        {std::string(kSoloResultTitle), Need::Text},
        {std::string(kSoloScoreText), Need::Text},
        {std::string(kSoloBestText), Need::Text},
        {std::string(kRatingPopup), Need::Popup},
        // Found by the settings, the promotion, the hidden switch and the dialog.
        {std::string(kMusicVolumeSlider), Need::Slider},
        {std::string(kMatchMusicSlider), Need::Slider},
        {std::string(kHiddenDisplay), Need::Text},
        {std::string(kPromoLoadingPanel), Need::Object},
        {std::string(kPromoSpinner), Need::Object},
        {std::string(kPromoErrorObject), Need::Object},
        {std::string(kPromoPanel), Need::Object},
        {std::string(kPromoImage), Need::RawImage},
        {std::string(kPromoCloseButton), Need::Object},
        {std::string(kDialogFirstCaption), Need::Text},
        {std::string(kDialogSecondCaption), Need::Text},
        {std::string(kDialogFirstButton), Need::Object},
        {std::string(kDialogSecondButton), Need::Object},
        {std::string(kDialogOkButton), Need::Object},
    };
    return l;
}

// A count given as a constant follows the game's rules when they change, while a literal count has
// to be changed here together with the screens. Too low a count fails on the surplus member and
// too high a count on the absent one.
std::vector<Family> Families() {
    using namespace names;
    // The order-cell prefix appears twice on purpose: once for the cell's image and once, with a
    // suffix, for its text. The two rows name different objects under the same numbers.
    return {
        {kPotIconPrefix, 6, Need::Image},
        {kOrderCellPrefix, kBallCount, Need::Image},
        {kOrderCellPrefix, kBallCount, Need::Text, kOrderCellTextSuffix},
        {kBallLabelPrefix, kBallCount, Need::Rect},
        {kControlSchemeIconPrefix, kPlayerCount, Need::Image},
        {kControlSchemeNamePrefix, kPlayerCount, Need::Text},
        {kHandednessTextPrefix, kPlayerCount, Need::Text},
        {kPageRowAPrefix, 4, Need::Object},
        {kTabRowAPrefix, 4, Need::Transform},
        {kPageRowBPrefix, 5, Need::Object},
        {kTabRowBPrefix, 5, Need::Transform},
        {kNameFieldPrefix, kPlayerCount, Need::InputField},
        {kAvatarImagePrefix, kPlayerCount, Need::Image},
        {kFrameOptionPrefix, 3, Need::Transform},
        {kDifficultyPrefix, 3, Need::Transform},
        {kCueChoiceSlotPrefix, kCueCount, Need::Transform},
        {kAvatarChooserPrefix, 10, Need::Image},
        {kResultPlatePrefix, kPlayerCount, Need::Image},
        {kResultNamePrefix, kPlayerCount, Need::Text},
        {kResultButtonTextPrefix, kPlayerCount, Need::Text},
        {kResultButtonPrefix, kPlayerCount, Need::Object},
    };
}

// The number goes between prefix and suffix. The index is not checked against the count, which
// lets the completeness test ask for Member(f, f.count), the first name past the end: for a count
// of 6 the members are 0 to 5 and number 6 must not exist.
std::string Member(const Family& f, int i) { return names::Numbered(f.prefix, i) + std::string(f.suffix); }

// Every name that something finds in the whole scene (children found under their parent aside).
std::vector<Lookup> AllLookups() {
    std::vector<Lookup> all = SingleLookups();
    // Each family is spread into single lookups, so a family of 6 adds six entries with the same
    // need and the tests below need no separate treatment for numbered names.
    for (const Family& f : Families())
        for (int i = 0; i < f.count; ++i) all.push_back({Member(f, i), f.need});
    // Screens are told apart by their names and not by a number, which is why they are no Family
    // and are added here.
    for (int i = 0; i < kScreenCount; ++i)
        all.push_back({std::string(names::kScreenPrefix) + std::string(names::kScreenNames[i]), Need::Object});
    return all;
}

// Runs on screens that no start-up step has touched. That matters for the Find check: once
// start-up has hidden its widgets, the same lookup would no longer see them.
TEST_F(ScreensContent, EveryLookedUpWidgetIsActiveUniqueAndHasItsComponent) {
    for (const Lookup& l : AllLookups()) {
        SCOPED_TRACE(l.name);
        // Named returns a list where Find returns one object, so a duplicate shows up here instead
        // of being hidden behind whichever object is found first.
        const std::vector<GameObject*> found = built->Named(l.name);
        // An assertion that ends the test, because the next checks read found[0], which does not
        // exist when the name is missing. The names after the first bad one are therefore not
        // looked at in that run.
        ASSERT_EQ(found.size(), 1u) << "a looked-up name must belong to exactly one object";
        // Finding by name sees active objects only: everything is active until start-up hides it.
        EXPECT_EQ(eng::GameObject::Find(l.name), found[0]);
        EXPECT_TRUE(Has(*found[0], l.need));
    }
}

// Two rules per family. Its numbers run from 0 without a gap or a duplicate and stop at the count;
// and, apart from the families listed below, its members are siblings. The lookup test covers
// missing members too, but not a surplus one.
TEST_F(ScreensContent, NumberedFamiliesAreCompleteAndEndWhereTheyShould) {
    for (const Family& f : Families()) {
        SCOPED_TRACE(std::string(f.prefix) + std::string(f.suffix));
        for (int i = 0; i < f.count; ++i) EXPECT_EQ(built->Named(Member(f, i)).size(), 1u) << i;
        // Only the number right after the last is tried. For a family of 4 that is number 4, which
        // is the name a control added without raising the count would get.
        EXPECT_TRUE(built->Named(Member(f, f.count)).empty()) << "the family runs past " << f.count;
    }
    // The family members of a row share one parent, so a row is one piece of the layout.
    for (const Family& f : Families()) {
        // A set of parent pointers: siblings collapse into one entry, so a size of 1 means a
        // shared parent. A size of 0 means that no member was found, and fails as well.
        std::set<const eng::Transform*> parents;
        for (int i = 0; i < f.count; ++i)
            for (GameObject* member : built->Named(Member(f, i))) parents.insert(member->transform().parent());
        // Families whose members may stand under different parents. The comparison is by prefix
        // alone, so the order-cell entry exempts both the cells and their texts. A new family is
        // held to the one-parent rule unless its prefix is added here.
        const bool onePerScreenSide = f.prefix == names::kNameFieldPrefix || f.prefix == names::kAvatarImagePrefix ||
                                      f.prefix == names::kControlSchemeIconPrefix ||
                                      f.prefix == names::kControlSchemeNamePrefix ||
                                      f.prefix == names::kHandednessTextPrefix || f.prefix == names::kTabRowAPrefix ||
                                      f.prefix == names::kResultButtonTextPrefix || f.prefix == names::kOrderCellPrefix;
        if (!onePerScreenSide) {
            EXPECT_EQ(parents.size(), 1u) << f.prefix;
        }
    }
}

// These names are found under a particular parent and so are not in AllLookups. They need not be
// unique in the scene, only present below the right object.
TEST_F(ScreensContent, ChildrenFoundUnderTheirParentsAreThere) {
    // Finds the parent in the scene and then the name below it. A missing parent and a missing
    // child both come back as null, so the callers need one check for either.
    auto child = [](const char* parent, std::string_view name) -> GameObject* {
        GameObject* p = built->scene->FindAny(parent);
        if (!p) return nullptr;
        eng::Transform* t = p->transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    };
    // Copied into a string because the helper takes a C string, and a string_view does not promise
    // a terminating zero.
    const std::string banner(names::kMessageBanner);
    GameObject* text = child(banner.c_str(), names::kBannerText);
    ASSERT_NE(text, nullptr);
    // The banner's text needs its layout element as well as its Text; either one missing fails the
    // check.
    EXPECT_TRUE(text->GetComponent<eng::Text>() && text->GetComponent<eng::LayoutElement>());
    for (int p = 0; p < kPlayerCount; ++p) {
        GameObject* marker = child(banner.c_str(), names::Numbered(names::kBannerMarkerPrefix, p));
        ASSERT_NE(marker, nullptr) << p;
        EXPECT_TRUE(marker->GetComponent<eng::Image>());
    }
    const std::string popup(names::kRatingPopup);
    GameObject* content = child(popup.c_str(), names::kPopupContent);
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(eng::RectOf(*content));
    GameObject* popupText = child(popup.c_str(), names::kPopupText);
    ASSERT_NE(popupText, nullptr);
    EXPECT_TRUE(popupText->GetComponent<eng::Text>());

    // The two-page slider's pages and buttons.
    int sliders = 0;
    // The slider is recognised by its component, since its object's name is not fixed here. The
    // pages must be rect transforms, while for the buttons it is enough that they exist.
    for (const auto& go : built->scene->objects()) {
        if (!go->GetComponent<TwoPageSlider>()) continue;
        ++sliders;
        for (std::string_view name : {names::kFirstPage, names::kSecondPage}) {
            eng::Transform* page = go->transform().Find(name);
            ASSERT_NE(page, nullptr) << name;
            EXPECT_TRUE(eng::RectOf(page->gameObject()));
        }
        EXPECT_NE(go->transform().Find(names::kFirstPageButton), nullptr);
        EXPECT_NE(go->transform().Find(names::kSecondPageButton), nullptr);
    }
    // Without this count the test would pass on a scene with no such slider, because the checks in
    // the loop would never run.
    EXPECT_EQ(sliders, 1);
    // The dialog's message sits on its text object.
    int dialogs = 0;
    // Has returns a bool, which adds 0 or 1, so the sum is the number of objects that carry the
    // whole dialog set.
    for (const auto& go : built->scene->objects()) dialogs += Has(*go, Need::Dialog);
    EXPECT_EQ(dialogs, 1);
}

// ---------------------------------------------------------------------------------------------------
// Wiring

// The handlers that scene controls may call, by type, with the argument each takes. The back key's
// handler serves the screens' back buttons.
const std::map<std::string, std::map<std::string, ArgKind>>& SceneHandlers() {
    // Built on the first call and kept for the rest of the run. Callers depend on getting the same
    // map each time: they compare an iterator from one call of SceneHandlers() with the end() of
    // another, which is valid only within one container.
    static const std::map<std::string, std::map<std::string, ArgKind>> handlers = [] {
        std::map<std::string, ArgKind> gc;
        // A handler in this table and a call in the scene check each other. A wired method missing
        // here fails EveryCallIsAKnownHandlerWithTheArgumentItTakes; a method listed here but
        // wired nowhere fails EveryHandlerMeantForAControlHasOne, unless it is among the unplaced
        // ones there.
        for (const char* m : {"StartSecondarySlide",
                              "ResetSecondarySlide",
                              "StartNewMatch",
                              "NextFrameOrNewMatch",
                              "OpenCueChooserForCurrent",
                              "OpenSettings",
                              "OpenSettingsAndReturn",
                              "NextClothColor",
                              "NextClothOverlay",
                              "CycleGuideMode",
                              "AskConfirmationA",
                              "AskConfirmationB",
                              "AskConfirmationC",
                              "AskConfirmationD",
                              "QuitMatch",
                              "OnDialogCancel",
                              "OnDialogConfirm",
                              "OpenPauseMenu",
                              "CycleCameraView",
                              "ToggleSpinPanel",
                              "ShowBallLabels",
                              "HideBallLabels",
                              "EndBallInHand",
                              "RequestBallInHand",
                              "OnPowerPressed",
                              "OnPowerSliderUp",
                              "OnPowerReleased",
                              "LockTouchAim",
                              "ShootWithPower",
                              "OpenPromotion",
                              "ClosePromotion",
                              "OpenPromotionLink",
                              "OpenLinkA",
                              "OpenLinkB",
                              "OpenLinkC",
                              "OpenLinkD",
                              "OpenLinkE",
                              "OpenDownloadedLink",
                              "RateGame",
                              "ShowGameServiceView",
                              "CountHiddenTaps",
                              "OnBackKey"})
            gc[m] = ArgKind::None;
        // These take a fixed number stored with the call, such as the tab, the player or the cue.
        // NumberedControlsPassTheirOwnNumber checks that the numbers match the controls.
        for (const char* m : {"SelectGameType", "SelectPlayerMode", "SetMatchLength", "SetDifficulty", "EditPlayer",
                              "ChooseAvatar", "OpenCueChooser", "ChooseCue", "CycleControlScheme", "ToggleHandedness",
                              "SelectSettingsTab", "SelectMenuTab"})
            gc[m] = ArgKind::Int;
        for (const char* m : {"GoToScreen", "InvokeAfterFade"}) gc[m] = ArgKind::String;
        // Handlers of slider values. A dynamic call from a slider must be of this kind, and one
        // from a toggle must be of the Bool kind below.
        for (const char* m :
             {"SetMusicVolume", "SetMatchMusicFactor", "SetAimSensitivity", "OnPowerChanged", "OnStrokeSliderChanged"})
            gc[m] = ArgKind::Float;
        for (const char* m :
             {"SetSceneVariant", "SetSoundEffectsOn", "SetWrongBallWarning", "SetPinchZoom", "SetKeepViewInHand"})
            gc[m] = ArgKind::Bool;
        // The components other than the controller that controls call directly. ListOf writes
        // their calls with the type in front, as in ZoomPopup.Hide.
        return std::map<std::string, std::map<std::string, ArgKind>>{
            {std::string(names::kControllerType), gc},
            {"ZoomPopup", {{"Hide", ArgKind::None}}},
            {"LeaderboardView", {{"Close", ArgKind::None}}},
            {"TwoPageSlider", {{"ShowFirstPage", ArgKind::None}, {"ShowSecondPage", ArgKind::None}}}};
    }();
    return handlers;
}

const std::vector<content::SceneCall>& Calls(const BuiltScreens& b) { return b.content.calls; }

// The calls of one control's event, as recorded, in order: "Method" or "Method(argument)".
std::vector<std::string> ListOf(const BuiltScreens& b, std::string_view control, std::string_view event) {
    // Keeps the order in which the calls were recorded, so comparing two lists also compares the
    // order of the calls.
    std::vector<std::string> out;
    for (const content::SceneCall& c : Calls(b)) {
        // The match is by name. If two controls had the same name, their calls would run together
        // into one list and the comparison would fail on the extra entries.
        if (c.control->name() != control || c.event != event) continue;
        // The controller's methods stand without their type because they are the usual case. Any
        // other target keeps its type, which tells two components with a method of the same name
        // apart.
        std::string entry = c.targetType == names::kControllerType ? c.method : c.targetType + "." + c.method;
        std::string argument;
        // Tested before the stored argument, because a dynamic call gets its value from the
        // control when the event fires. The list can therefore only say that a value is passed, as
        // in OnPowerChanged(value).
        if (c.dynamic) {
            argument = "value";
        } else if (const int* i = std::get_if<int>(&c.argument)) {
            argument = std::to_string(*i);
        } else if (const std::string* s = std::get_if<std::string>(&c.argument)) {
            argument = *s;
        }
        // A number 3 gives SelectGameType(3), and a call without an argument gives the bare method
        // name. Fixed arguments other than int and string are not written out either, so such a
        // call would also show as the method alone.
        if (!argument.empty()) entry.append("(").append(argument).append(")");
        out.push_back(entry);
    }
    return out;
}

using List = std::vector<std::string>;

// Goes through the recorded calls and holds each against three sources: the handler table above,
// the type registry, and the list of handlers not built yet. A call has to agree with all of them.
TEST_F(ScreensContent, EveryCallIsAKnownHandlerWithTheArgumentItTakes) {
    // An empty record would let the loop below pass without checking anything.
    ASSERT_FALSE(Calls(*built).empty());
    for (const content::SceneCall& c : Calls(*built)) {
        SCOPED_TRACE(c.control->name() + " " + c.event + " -> " + c.targetType + "." + c.method);
        const auto type = SceneHandlers().find(c.targetType);
        ASSERT_NE(type, SceneHandlers().end());
        const auto handler = type->second.find(c.method);
        ASSERT_NE(handler, type->second.end()) << "not a handler that scene controls call";
        EXPECT_EQ(c.kind, handler->second);
        // The registry is asked about the target object itself, not about the recorded type name,
        // so the two can be compared. It may have no entry for the type; the name check is then
        // skipped and the call counts as unregistered.
        const auto* typeInfo = eng::TypeRegistry::Of(*c.target);
        if (typeInfo) {
            EXPECT_EQ(typeInfo->name(), c.targetType) << "the call names its target's type";
        }
        // A wired handler is registered, unless it is one of the few still being built; once the game
        // registers it, the call is on the control's event and the registry agrees.
        const eng::MethodInfo* registered = typeInfo ? typeInfo->FindMethod(c.method) : nullptr;
        // Together with the three checks below this leaves two valid states: registered, not on
        // the list and attached; or unregistered, on the list and not attached. A handler that is
        // both registered and listed fails, so the list has to shrink when the game registers a
        // handler.
        const bool notBuiltYet = content::IsHandlerNotBuiltYet(c.targetType, c.method);
        EXPECT_TRUE(registered || notBuiltYet) << "wired to a handler the game does not register";
        EXPECT_FALSE(registered && notBuiltYet) << "registered now: take it off the not-built-yet list";
        EXPECT_EQ(c.attached, registered != nullptr);
        if (registered) {
            EXPECT_EQ(registered->kind, c.kind);
        }
        // A dynamic call passes the control's own value: sliders floats, toggles flags.
        if (c.dynamic) {
            // The kind of the control decides the kind of the value. Only sliders and toggles are
            // accepted as the source of a dynamic call; on a button there would be no value to
            // pass.
            if (c.control->GetComponent<eng::Slider>()) {
                EXPECT_EQ(c.kind, ArgKind::Float);
            } else if (c.control->GetComponent<eng::Toggle>()) {
                EXPECT_EQ(c.kind, ArgKind::Bool);
            } else {
                ADD_FAILURE() << "a dynamic call on a control without a value";
            }
        }
    }
}

// Compares the builder's record with what the events really hold. The other wiring tests read only
// the record, so this one is what ties their results to the controls themselves.
TEST_F(ScreensContent, AttachedCallsStandOnTheControlsInTheRecordedOrder) {
    // Group the attached records by (control, event) and compare with each event's persistent calls.
    std::map<std::pair<const GameObject*, std::string>, std::vector<const content::SceneCall*>> byEvent;
    // Calls that are not attached are left out, because their handlers are not registered and
    // nothing was put on the event. The pointers stay valid because the recorded list does not
    // change during the test.
    for (const content::SceneCall& c : Calls(*built))
        if (c.attached) byEvent[{c.control, c.event}].push_back(&c);
    for (const auto& go : built->scene->objects()) {
        std::vector<std::pair<std::string, const eng::EventBase*>> events;
        if (auto* b = go->GetComponent<eng::Button>()) events.push_back({"onClick", &b->onClick});
        if (auto* s = go->GetComponent<eng::Slider>()) events.push_back({"onValueChanged", &s->onValueChanged});
        if (auto* t = go->GetComponent<eng::Toggle>()) events.push_back({"onValueChanged", &t->onValueChanged});
        // Triggers are compared for press and release only. The event's own name is the key here,
        // so it has to be the same text as the one recorded with the call.
        if (auto* e = go->GetComponent<eng::EventTrigger>())
            for (auto type : {eng::PointerEventType::PointerDown, eng::PointerEventType::PointerUp})
                events.push_back({e->Get(type).name(), &e->Get(type)});
        for (const auto& [name, event] : events) {
            // Indexing the map adds an empty list when nothing was recorded for the event. Such an
            // event must then have no persistent calls, so a call attached without a record is
            // caught as well.
            const auto& recorded = byEvent[{go.get(), name}];
            const auto& calls = event->persistentCalls();
            // Stops the test when the lengths differ, because the loop below reads both lists with
            // the same index and would run past the end of the shorter one.
            ASSERT_EQ(calls.size(), recorded.size()) << go->name() << " " << name;
            for (size_t i = 0; i < calls.size(); ++i) {
                EXPECT_EQ(calls[i].method, recorded[i]->method);
                EXPECT_EQ(calls[i].target, recorded[i]->target);
                EXPECT_EQ(calls[i].dynamic, recorded[i]->dynamic);
            }
        }
    }
}

// A recorded call on any event of the control is enough, whether attached or not, so a control
// whose handler is still being built passes. Objects with just an event trigger are not counted as
// controls here.
TEST_F(ScreensContent, EveryControlDoesSomething) {
    std::set<const GameObject*> wired;
    for (const content::SceneCall& c : Calls(*built)) wired.insert(c.control);
    for (const auto& go : built->scene->objects()) {
        const bool isControl =
            go->GetComponent<eng::Button>() || go->GetComponent<eng::Slider>() || go->GetComponent<eng::Toggle>();
        if (isControl) {
            EXPECT_TRUE(wired.count(go.get())) << go->name() << " calls nothing";
        }
    }
}

// Entries have the form Type.Method, the same text as is put together here from the recorded
// calls. An entry whose control has been removed or rewired fails.
TEST_F(ScreensContent, TheNotBuiltYetListNamesOnlyWiredHandlers) {
    std::set<std::string> wired;
    for (const content::SceneCall& c : Calls(*built)) wired.insert(c.targetType + "." + c.method);
    for (std::string_view entry : content::kHandlersNotBuiltYet)
        EXPECT_TRUE(wired.count(std::string(entry))) << entry << " is wired nowhere: take it off the list";
}

// The reverse of the known-handler test: it starts from the table and looks for at least one call
// of each method. Several controls may call the same method.
TEST_F(ScreensContent, EveryHandlerMeantForAControlHasOne) {
    // These two are left to the scene: nothing places them (see the report on the wiring).
    const std::set<std::string> unplaced = {"RequestBallInHand", "ShootWithPower", "InvokeAfterFade"};
    std::set<std::string> used;
    for (const content::SceneCall& c : Calls(*built)) used.insert(c.targetType + "." + c.method);
    for (const auto& [type, methods] : SceneHandlers())
        for (const auto& [method, kind] : methods) {
            // For the unplaced methods the expectation is turned round. When a control is given
            // one of them, this fails until the name is taken out of the set, so the exception
            // cannot outlive its reason. The set holds bare method names and applies to whatever
            // type has a method of that name.
            if (unplaced.count(method)) {
                EXPECT_FALSE(used.count(type + "." + method)) << method;
                continue;
            }
            EXPECT_TRUE(used.count(type + "." + method)) << type << "." << method << " has no control";
        }
}

// The lists are compared whole, so an extra call, a missing one and a changed order all fail.
// PlayButton, for example, must start the secondary slide before it goes to the main screen.
TEST_F(ScreensContent, ControlsCallWhatTheGameReliesOnInOrder) {
    const std::string main(names::kScreenNames[names::kMainMenuScreen]);
    const std::string power(names::kPowerSlider);
    struct Case {
        std::string control, event;
        List calls;
    };
    // Each expected list is non-empty, so a control that was renamed or removed also fails: ListOf
    // then returns an empty list.
    const Case cases[] = {
        // The power slider: its value, its press, and on release the strike before the unlock.
        {power, "onValueChanged", {"OnPowerChanged(value)"}},
        {power, "onPointerDown", {"OnPowerPressed"}},
        {power, "onPointerUp", {"OnPowerSliderUp", "OnPowerReleased"}},
        // The stroke slider: its value; the press locks turning; the release runs the power let-go.
        {"StrokeSlider", "onValueChanged", {"OnStrokeSliderChanged(value)"}},
        {"StrokeSlider", "onPointerDown", {"LockTouchAim"}},
        {"StrokeSlider", "onPointerUp", {"OnPowerSliderUp"}},
        // The dialog: OK goes through the cancel handler, which holds a notice's action.
        {std::string(names::kDialogFirstButton), "onClick", {"OnDialogCancel"}},
        {std::string(names::kDialogSecondButton), "onClick", {"OnDialogConfirm"}},
        {std::string(names::kDialogOkButton), "onClick", {"OnDialogCancel"}},
        {std::string(names::kMusicVolumeSlider), "onValueChanged", {"SetMusicVolume(value)"}},
        {std::string(names::kMatchMusicSlider), "onValueChanged", {"SetMatchMusicFactor(value)"}},
        {std::string(names::kSensitivitySlider), "onValueChanged", {"SetAimSensitivity(value)"}},
        {std::string(names::kPromoCloseButton), "onClick", {"ClosePromotion"}},
        {std::string(names::kPromoImage), "onClick", {"OpenPromotionLink"}},
        {"PopupRateButton", "onClick", {"RateGame"}},
        {"PopupLaterButton", "onClick", {"ZoomPopup.Hide"}},
        {std::string(names::kFirstPageButton), "onClick", {"TwoPageSlider.ShowFirstPage"}},
        {std::string(names::kSecondPageButton), "onClick", {"TwoPageSlider.ShowSecondPage"}},
        {"PlayButton", "onClick", {"StartSecondarySlide", "GoToScreen(" + main + ")"}},
        {"GameTypeBack", "onClick", {"ResetSecondarySlide", "GoToScreen(" + main + ")"}},
        {"SetupSettings", "onClick", {"OpenSettingsAndReturn"}},
        {"PauseButton", "onClick", {"OpenPauseMenu"}},
        // The pause menu: Resume is the back key there; the two match questions ask before they act.
        {"PauseButton0", "onClick", {"OnBackKey"}},
        {"PauseButton1", "onClick", {"OpenSettings"}},
        {"PauseButton2", "onClick", {"OpenCueChooserForCurrent"}},
        {"PauseButton3", "onClick", {"GoToScreen(" + std::string(names::kScreenNames[names::kStatisticsScreen]) + ")"}},
        {"PauseButton4", "onClick", {"AskConfirmationB"}},
        {"PauseButton5", "onClick", {"AskConfirmationC"}},
        {"ResetAllButton", "onClick", {"AskConfirmationD"}},
        {"ViewButton", "onClick", {"CycleCameraView"}},
        {"SpinButton", "onClick", {"ToggleSpinPanel"}},
        {"BallInHandDone", "onClick", {"EndBallInHand"}},
        {"Logo", "onClick", {"CountHiddenTaps"}},
        {"NewsButton", "onClick", {"OpenPromotion"}},
        {"LeaderboardButton", "onClick", {"ShowGameServiceView"}},
        {"LeaderboardClose", "onClick", {"LeaderboardView.Close"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ListOf(*built, c.control, c.event), c.calls) << c.control << " " << c.event;

    // The six game types: the two-sided ones lead to the player-mode choice, the others set the
    // one-player mode and lead to its set-up.
    for (int type = 0; type < 6; ++type) {
        // Types 0 to 2 lead to the play menu and 3 to 5 to the solo set-up. Type 1 expects
        // SelectGameType(1) and then GoToScreen; type 4 expects SelectGameType(4),
        // SelectPlayerMode(2) and then GoToScreen. The change of screen comes last in both.
        const std::string target = type < 3 ? std::string(names::kScreenNames[names::kPlayMenuScreen])
                                            : std::string(names::kScreenNames[names::kSoloSetupScreen]);
        List expected = {"SelectGameType(" + std::to_string(type) + ")"};
        if (type >= 3) expected.push_back("SelectPlayerMode(2)");
        expected.push_back("GoToScreen(" + target + ")");
        EXPECT_EQ(ListOf(*built, "GameType" + std::to_string(type), "onClick"), expected) << type;
    }
}

// Guards against a control in a row that passes its neighbour's number: the number in the
// control's name and the argument of its click must be the same, and the click must make no other
// call.
TEST_F(ScreensContent, NumberedControlsPassTheirOwnNumber) {
    struct Row {
        std::string_view prefix;
        int count;
        std::string method;
    };
    const Row rows[] = {
        {names::kFrameOptionPrefix, 3, "SetMatchLength"},      {names::kDifficultyPrefix, 3, "SetDifficulty"},
        {names::kTabRowAPrefix, 4, "SelectSettingsTab"},       {names::kTabRowBPrefix, 5, "SelectMenuTab"},
        {names::kCueChoiceSlotPrefix, kCueCount, "ChooseCue"}, {names::kAvatarChooserPrefix, 10, "ChooseAvatar"}};
    for (const Row& r : rows)
        for (int i = 0; i < r.count; ++i)
            EXPECT_EQ(ListOf(*built, names::Numbered(r.prefix, i), "onClick"),
                      List{r.method + "(" + std::to_string(i) + ")"});
    // The choice without a picture takes the number after the ten pictures 0 to 9. If the family
    // of choosers grows, this number collides with the new picture's and has to move with it.
    EXPECT_EQ(ListOf(*built, "AvatarChoiceNone", "onClick"), List{"ChooseAvatar(10)"});
    for (int p = 0; p < kPlayerCount; ++p) {
        EXPECT_EQ(ListOf(*built, names::Numbered(names::kAvatarImagePrefix, p), "onClick"),
                  List{"EditPlayer(" + std::to_string(p) + ")"});
        EXPECT_EQ(ListOf(*built, "SchemeButton" + std::to_string(p), "onClick"),
                  List{"CycleControlScheme(" + std::to_string(p) + ")"});
        EXPECT_EQ(ListOf(*built, "HandButton" + std::to_string(p), "onClick"),
                  List{"ToggleHandedness(" + std::to_string(p) + ")"});
    }
    // The one-player set-up edits player 0, the same player as the first avatar image of the
    // two-player screens.
    EXPECT_EQ(ListOf(*built, std::string(names::kSingleAvatarImage), "onClick"), List{"EditPlayer(0)"});
    // Every screen name passed is a registered screen.
    std::set<std::string> screenNames(std::begin(names::kScreenNames), std::end(names::kScreenNames));
    // The argument is free text, so a misspelt screen name would compile. Each one is looked up
    // among the names of the screens.
    for (const content::SceneCall& c : Calls(*built))
        if (c.method == "GoToScreen") {
            EXPECT_TRUE(screenNames.count(std::get<std::string>(c.argument)));
        }
}

// A setting toggle has two sides that must belong together: the controller field it displays and
// the handler it calls. The map below pairs them, so a toggle that shows one setting and changes
// another fails.
TEST_F(ScreensContent, SettingTogglesShowTheirFlagAndCallItsHandler) {
    const std::map<std::string, std::string> handlerOf = {
        {std::string(names::fields::kEffectsOn), "SetSoundEffectsOn(value)"},
        {std::string(names::fields::kWrongBallWarning), "SetWrongBallWarning(value)"},
        {std::string(names::fields::kPinchZoomOn), "SetPinchZoom(value)"},
        {std::string(names::fields::kKeepViewInPlacement), "SetKeepViewInHand(value)"},
        {std::string(names::fields::kSceneVariant), "SetSceneVariant(value)"}};
    std::set<std::string> seen;
    for (const auto& go : built->scene->objects()) {
        auto* setting = go->GetComponent<SettingToggle>();
        if (!setting) continue;
        SCOPED_TRACE(go->name());
        ASSERT_TRUE(go->GetComponent<eng::Toggle>());
        EXPECT_EQ(setting->sourceObject, &built->controller->gameObject());
        EXPECT_EQ(setting->componentName, names::kControllerType);
        // Reads the field through the registry by the name stored on the toggle. A value must come
        // back; whether it is on or off does not matter here.
        EXPECT_TRUE(eng::TypeRegistry::ReadFieldBool(*built->controller, setting->fieldName).has_value())
            << setting->fieldName << " is not a field the controller shows";
        // Must hold before the next line, where at() would throw for a field that is not in the
        // map.
        ASSERT_TRUE(handlerOf.count(setting->fieldName));
        EXPECT_EQ(ListOf(*built, go->name(), "onValueChanged"), List{handlerOf.at(setting->fieldName)});
        eng::Transform* off = go->transform().Find(names::kToggleOffLook);
        ASSERT_NE(off, nullptr);
        EXPECT_NE(off->GetComponent<eng::Image>(), nullptr);
        // The toggle's own graphic and the off look show opposite states.
        auto* toggle = go->GetComponent<eng::Toggle>();
        ASSERT_NE(toggle->graphic, nullptr);
        // With the toggle on, its graphic is enabled and the off look is not; with it off, the two
        // change places. A scene that breaks this would show both pictures or neither.
        EXPECT_EQ(toggle->graphic->enabled(), toggle->isOn());
        EXPECT_NE(off->GetComponent<eng::Image>()->enabled(), toggle->isOn());
        seen.insert(setting->fieldName);
    }
    // The set counts fields and not toggles, and the loop accepts only fields from the map. Equal
    // sizes therefore mean that each setting has at least one toggle.
    EXPECT_EQ(seen.size(), handlerOf.size());
}

// A label names its field as text, so a renamed controller field would go unnoticed by the
// compiler. Reading each one through the registry brings it to light here.
TEST_F(ScreensContent, FieldLabelsReadFieldsTheControllerHas) {
    std::set<std::string> fields;
    for (const auto& go : built->scene->objects()) {
        auto* label = go->GetComponent<FieldValueLabel>();
        if (!label) continue;
        SCOPED_TRACE(go->name());
        EXPECT_TRUE(go->GetComponent<eng::Text>());
        EXPECT_EQ(label->sourceObject, &built->controller->gameObject());
        EXPECT_EQ(label->componentName, names::kControllerType);
        EXPECT_TRUE(eng::TypeRegistry::ReadFieldText(*built->controller, label->fieldName).has_value())
            << label->fieldName;
        fields.insert(label->fieldName);
    }
    // The pause menu's status line and the six statistics.
    const std::set<std::string> expected = {
        std::string(names::fields::kStatusText),    std::string(names::fields::kGamesWonVsComputer),
        std::string(names::fields::kPottedTotal),   std::string(names::fields::kPlayTimeText),
        std::string(names::fields::kGamesFinished), std::string(names::fields::kBestTimedScore),
        std::string(names::fields::kBestOrderScore)};
    // Equality works in both directions: a label for a field not listed fails, and so does a
    // listed field without a label. Two labels on one field count once.
    EXPECT_EQ(fields, expected);
}

// Checks what the display components rely on in their surroundings, which their types alone do not
// guarantee: a canvas group to fade, an offset to slide from, and a parent that may be switched
// off.
TEST_F(ScreensContent, DisplayComponentsHaveWhatTheyWorkOn) {
    int followers = 0;
    for (const auto& go : built->scene->objects()) {
        if (auto* f = go->GetComponent<TransitionFollower>()) {
            ++followers;
            EXPECT_TRUE(eng::RectOf(*go)) << go->name();
            // Required only of followers that fade. One that merely moves can do without a group.
            if (f->fade) {
                EXPECT_TRUE(go->GetComponent<eng::CanvasGroup>()) << go->name() << " fades without a group";
            }
            // Sliding by the fade needs somewhere to slide from: a laid-out offset.
            if (f->moveY) {
                EXPECT_NE(eng::RectOf(*go)->anchoredPosition().y, 0.f) << go->name();
            }
            if (f->moveXBySlide) {
                EXPECT_NE(eng::RectOf(*go)->anchoredPosition().x, 0.f) << go->name();
            }
        }
    }
    // At least every screen takes part in the moves.
    EXPECT_GE(followers, kScreenCount);
    // The count above could also be reached by followers on other objects, so each screen is
    // checked by itself.
    for (int i = 0; i < kScreenCount; ++i) EXPECT_TRUE(built->Screen(i).GetComponent<TransitionFollower>()) << i;

    // The spin panel switches its parent on and off: a holder of its own, not the in-game screen.
    GameObject* spinPanel = built->scene->FindAny(names::kSpinPanel);
    ASSERT_NE(spinPanel, nullptr);
    GameObject& spin = *spinPanel;
    EXPECT_TRUE(spin.GetComponent<eng::CanvasGroup>());
    EXPECT_NE(spin.transform().parent(), &built->Screen(names::kInGameScreen).transform());
    // The panel must be its holder's only child. Since the parent is switched on and off with the
    // panel, a sibling placed there would disappear along with it.
    EXPECT_EQ(spin.transform().parent()->childCount(), 1);
    // The side panel slides inside the in-game root.
    int sidePanels = 0;
    for (const auto& go : built->scene->objects())
        if (go->GetComponent<SidePanelSlider>()) {
            ++sidePanels;
            GameObject* root = built->scene->FindAny(names::kHudRoot);
            ASSERT_NE(root, nullptr);
            EXPECT_TRUE(go->transform().IsChildOf(&root->transform()));
        }
    EXPECT_EQ(sidePanels, 1);
    // The hidden readout starts with both its parts off.
    GameObject* hidden = built->scene->FindAny(names::kHiddenDisplay);
    ASSERT_NE(hidden, nullptr);
    ASSERT_NE(hidden->GetComponent<eng::Text>(), nullptr);
    EXPECT_FALSE(hidden->GetComponent<eng::Text>()->enabled());
}

TEST_F(ScreensContent, EveryPictureIsAGeneratedAsset) {
    // Without recorded pictures the loop would have nothing to check and the test would pass.
    ASSERT_FALSE(built->content.pictures.empty());
    for (const content::PictureUse& use : built->content.pictures) {
        SCOPED_TRACE(use.graphic->name() + ": " + use.name);
        // An Image draws through a sprite, which must in turn have a texture; a RawImage holds its
        // texture directly. The sprite check ends the test on failure because the next line reads
        // through the pointer.
        if (auto* image = dynamic_cast<const eng::Image*>(use.graphic)) {
            ASSERT_NE(image->sprite, nullptr);
            EXPECT_NE(image->sprite->texture, nullptr);
        } else if (auto* raw = dynamic_cast<const eng::RawImage*>(use.graphic)) {
            EXPECT_NE(raw->texture, nullptr);
        } else {
            ADD_FAILURE() << "a picture on something that draws none";
        }
    }
}

// The game's own finding steps, run against these screens: every widget is found where the game looks
// for it, and the registry takes over the sixteen screens.
TEST(ScreensWithTheGame, StartUpFindsEveryWidgetAndRegistersTheScreens) {
    // A copy of its own, because this test hides widgets and switches screens off, which would
    // spoil the shared set for the tests that expect everything active.
    BuiltScreens b;
    // One frame starts the banner, the dialog, the popup and the display components; the controller's
    // own start-up needs the table, so it is left out and its steps for the canvas are run here.
    b.controller->setEnabled(false);
    b.engine.Tick(1.f / 60.f);
    // Capturing starts after the frame, so the check for start-up messages covers the two
    // controller steps below and not the start of the other components.
    eng::LogCapture log;
    // Finding comes before registering. Lookups by name see active objects only, and after the
    // screens are registered just the first one is active, so in the other order the widgets on
    // the rest could not be found.
    b.controller->FindUiObjects();
    b.controller->RegisterScreens();
    EXPECT_FALSE(log.Contains("start-up:")) << log.text();
    EXPECT_EQ(b.controller->currentScreen, names::kScreenNames[names::kMainMenuScreen]);
    for (int i = 0; i < kScreenCount; ++i) {
        ASSERT_NE(b.controller->screens[i].get(), nullptr) << i;
        // Registering leaves screen 0 active and switches the others off.
        EXPECT_EQ(b.controller->screens[i]->activeSelf(), i == 0) << i;
    }
    // What start-up hides is hidden; what it leaves alone keeps the scene's state.
    EXPECT_FALSE(b.controller->messageBannerObject->activeSelf());
    EXPECT_FALSE(b.controller->hudPanel->activeSelf());
    EXPECT_FALSE(b.controller->scoreText->gameObject().activeSelf());
    // The panel stays on while the score text is hidden: start-up switches the text's own object
    // and not the panel.
    EXPECT_TRUE(b.controller->scorePanel->activeSelf());
    EXPECT_FALSE(b.controller->ratingPopup->gameObject().activeSelf());
    // The option markers went under the options the controller starts with.
    EXPECT_EQ(b.controller->frameOptionMarker->parent()->gameObject().name(),
              names::Numbered(names::kFrameOptionPrefix, b.controller->frameOptionIndex));
    // The expected parent is worked out from the controller's own value and not from a fixed
    // number, so a changed starting difficulty does not break the test as long as the marker
    // follows it.
    EXPECT_EQ(b.controller->difficultyMarker->parent()->gameObject().name(),
              names::Numbered(names::kDifficultyPrefix, b.controller->difficulty));
}

// The screens inside the whole game scene, table and all, as the program loads it.
class ScreensInTheGameScene : public ::testing::Test {
protected:
    // googletest makes a new fixture object for each test, so each one gets a freshly loaded
    // scene. The screen size, the assets and the physics world are in place before the scene is
    // loaded, and no frame has run yet when the test body starts.
    void SetUp() override {
        eng::Screen::SetSize(1136, 640);
        screens_test::UseGeneratedAssets();
        physics_ = std::make_unique<eng::PhysicsWorld>(engine_);
        scene_ = &engine_.LoadScene(names::kGameScene);
    }
    // Goes through the scene's objects directly, not through Find, which would stop at one and
    // skip inactive ones.
    int CountNamed(std::string_view name) const {
        int n = 0;
        for (const auto& go : scene_->objects()) n += go->name() == name;
        return n;
    }
    eng::Engine engine_;
    // Declared after the engine so that it is destroyed first: members go in reverse order, and
    // the physics world was made with a reference to the engine.
    std::unique_ptr<eng::PhysicsWorld> physics_;
    // Points to the scene the engine loaded and does not own it.
    eng::Scene* scene_ = nullptr;
};

// The game looks names up in the whole scene, so a table object with a widget's name could be
// found in its place. The screens built alone cannot show such a clash.
TEST_F(ScreensInTheGameScene, NoLookedUpNameOfTheCanvasIsTakenByTheTable) {
    // A check that lets the loop go on, so one run reports all the names that clash.
    for (const Lookup& l : AllLookups()) EXPECT_EQ(CountNamed(l.name), 1) << l.name;
}

// The same result as the test of the separate finding steps, but reached by the controller's real
// start-up, with the table present and no step called by hand.
TEST_F(ScreensInTheGameScene, TheFirstFrameEndsOnTheMainMenuWithEveryWidgetFound) {
    // Must stand before the frame, since the start-up messages it looks for are written during it.
    eng::LogCapture log;
    engine_.Tick(1.f / 60.f);  // start-up of the banner, dialog and popup, then the controller's
    EXPECT_FALSE(log.Contains("start-up:")) << log.text();
    GameObject* cueBall = scene_->FindAny(names::kCueBall);
    ASSERT_NE(cueBall, nullptr);
    auto* controller = cueBall->GetComponent<GameController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->currentScreen, names::kScreenNames[names::kMainMenuScreen]);
    for (int i = 0; i < kScreenCount; ++i) {
        // Looked up with FindAny because all screens but the main menu are inactive by now, and
        // Find would return null for them.
        GameObject* screen = scene_->FindAny(std::string(names::kScreenPrefix) + std::string(names::kScreenNames[i]));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->activeSelf(), i == names::kMainMenuScreen) << i;
    }
}

// The cloth is one shared material: the stored cloth, set at start-up, is on the bed, every cushion and
// the settings screen's swatch at once.
TEST_F(ScreensInTheGameScene, TheStoredClothLiesOnTheBedTheCushionsAndTheSwatch) {
    // Keeps the stored settings in a folder of the test's own. It is declared first so that the
    // folder lasts until the end of the test.
    testing_support::TempDir dir;
    eng::PlayerPrefs::SetDataDirectory(dir.path());
    // Written after the scene is loaded but before its first frame. Start-up runs in that frame
    // and applies the stored cloth, so values set any later would come too late for it.
    eng::PlayerPrefs::SetInt(names::prefs::kClothColour, 5);
    eng::PlayerPrefs::SetInt(names::prefs::kClothPattern, 2);
    engine_.Tick(1.f / 60.f);
    auto* controller = scene_->FindAny(names::kCueBall)->GetComponent<GameController>();
    const eng::Material* cloth = controller->clothRenderer->sharedMaterial();
    ASSERT_NE(cloth, nullptr);
    // The colour that belongs to the stored cloth colour 5. The pattern texture checked below has
    // the stored pattern's own number, 2, while the cloth texture is number 3, so the numbers of
    // textures and settings are not interchangeable.
    EXPECT_EQ(cloth->color, eng::Color::From255(255, 55, 40));
    EXPECT_EQ(cloth->mainTexture,
              eng::Resources::Load<eng::Texture2D>(assets::Numbered(assets::kClothTexturePrefix, 3)));
    EXPECT_EQ(cloth->GetTexture(eng::Material::kPatternTexture),
              eng::Resources::Load<eng::Texture2D>(assets::Numbered(assets::kPatternTexturePrefix, 2)));
    // Counts renderers that point to the very same material. A copy with equal colour and textures
    // would not count, and it would not change along with the others when the player picks another
    // cloth.
    int sharing = 0;
    for (const auto& go : scene_->objects())
        if (auto* r = go->GetComponent<eng::MeshRenderer>(); r && r->sharedMaterial() == cloth) ++sharing;
    // The sum comes to 8. It is a lower bound, so further objects may share the cloth without
    // breaking the test.
    EXPECT_GE(sharing, 1 + 6 + 1) << "the bed, six cushions and the swatch";
    // The swatch is checked by name as well, because the count alone does not say which renderers
    // were counted.
    EXPECT_EQ(scene_->FindAny(names::kSettingsSceneObject)->GetComponent<eng::MeshRenderer>()->sharedMaterial(), cloth);
}

}  // namespace
