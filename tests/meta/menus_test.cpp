// The menus on the real game, used as a player would: the start sequence (a first start asks
// for a name), one menu at a time with its backdrop, the name entry's rules, Play, and the
// exit confirmation of the main menu. Frames last 1/64 s.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "arena/worm_manager.hpp"
#include "meta/game_manager.hpp"
#include "meta/menu.hpp"
#include "meta/object_script.hpp"
#include "platform/core/host.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_pointer.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_slider.hpp"
#include "platform/ui/ui_text.hpp"
#include "platform/ui/ui_text_field.hpp"
#include "support/playable_game.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

// A data folder that outlives one game, so that a second start reads what the first saved.
struct DataFolder {
    // The process id and the object's own address go into the name, so test programs running side
    // by side, or two folders alive in one process, don't share saved data.
    DataFolder()
        : path(std::filesystem::temp_directory_path() /
               ("wm-menus-" + std::to_string(getpid()) + "-" +
                std::to_string(reinterpret_cast<uintptr_t>(this)))) {
        // A folder left behind under the same name would hold saved data and turn a first start
        // into a later one, so the path is emptied before use.
        std::filesystem::remove_all(path);
    }
    ~DataFolder() {
        // The overload that takes an error code reports a failure instead of throwing; an
        // exception leaving a destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// Fixture without a SetUp: each test calls Start itself, since some need two games in a row on the
// same folder, the second reading what the first saved.
class MenusTest : public ::testing::Test {
  protected:
    // Builds the game on `dir` and steps frames until the controller reports its start sequence
    // done, so a test begins with the first menu already up. Whether that is the name entry or the
    // main menu depends on what the folder holds.
    void Start(const std::filesystem::path& dir) {
        // The new game is built before the assignment lets go of the old one. Tests that start
        // twice therefore call g.reset() first, so that two games are not alive on one folder.
        g = std::make_unique<test::PlayableGame>(31, false, dir);
        ASSERT_TRUE(g->ok);
        // Set before any frame runs, so that the start sequence too goes by the test's frame
        // times.
        g->UseSplitClock();
        while (!game().Started()) g->Frames(1);
        g->Frames(1);
    }
    Game_Manager& game() { return g->controller(); }
    Input& in() { return g->app->input(); }
    // Looks up a component by its type and its object's name. The `true` takes in inactive
    // objects, so a button can be found in a menu that is not shown. The first match wins, and
    // null means there is none.
    template <typename T>
    T* Find(SceneObject* under, const std::string& name) {
        std::vector<T*> all;
        under->GetComponentsInChildren(all, true);
        for (T* c : all)
            if (c->object()->Name() == name) return c;
        return nullptr;
    }
    // Clicks the centre of the button's laid-out rectangle. Press and release go into separate
    // frames, so the UI sees the button held in one frame and let go in the next.
    void ClickWithMouse(UIButton* b) {
        ASSERT_TRUE(b);
        Vec2 c = LaidOutScreenRect(*b->object()->GetComponent<UIRect>()).Center();
        g->InFrame([&] {
            in().InjectMouseMove(c);
            in().InjectMouseButton(MouseButton::Left, true);
        });
        g->InFrame([&] { in().InjectMouseButton(MouseButton::Left, false); });
    }
    void PressKey(Key k) {
        g->InFrame([&] { in().InjectKey(k, true); });
        g->InFrame([&] { in().InjectKey(k, false); });
    }
    // The text goes to whichever field has the focus, not to a named one, so this also tests that
    // the name field is listening. Return follows in frames of its own, after the text has
    // arrived.
    void TypeName(const std::string& text) {
        g->InFrame([&] { in().InjectText(text); });
        PressKey(Key::Return);
    }
    // Every menu the controller switches between that this game has.
    std::vector<SceneObject*> Menus() {
        // References that are not set in this game are skipped, so callers get no null entries.
        Game_Manager& m = game();
        std::vector<SceneObject*> out;
        for (const Ref<SceneObject>* r :
             {&m.ShopMenu, &m.InGameMenu, &m.MainMenu, &m.GameOverMenu, &m.PausedMenu, &m.BuyMenu,
              &m.LoginMenu, &m.SettingsMenu, &m.NotEnoughCoinMenu, &m.AdMenu_Maximum,
              &m.AdMenu_Loading, &m.AdMenu_Failed, &m.AdMenu_Closed, &m.AdMenu_Rewarded,
              &m.ExitMenu})
            if (SceneObject* o = r->get()) out.push_back(o);
        return out;
    }
    // Exactly `menu` is shown, and its backdrop (when it has one) lies directly behind it.
    void ExpectOnlyShown(SceneObject* menu) {
        // The check goes over the whole list, so it catches a menu left open as well as one that
        // failed to open.
        ASSERT_TRUE(menu);
        for (SceneObject* m : Menus()) EXPECT_EQ(m->ActiveSelf(), m == menu) << m->Name();
        EXPECT_EQ(game().ShownMenu(), menu);
        int backdrops = 0;
        // Counts the active backdrops among the menu's siblings, each adding 0 or 1. A backdrop
        // left over from the previous menu would make the count 2, or 1 for a menu that has none.
        for (SceneObject* o : menu->Parent()->Children())
            backdrops += o->ActiveSelf() && o->Name().find("Backdrop") != std::string::npos;
        if (Menu* own = menu->GetComponent<Menu>()) {
            SceneObject* bg = own->Backdrop();
            ASSERT_TRUE(bg) << menu->Name();
            EXPECT_EQ(bg->Parent(), menu->Parent());
            // Directly behind means neighbouring places under the same parent: with the backdrop
            // at 4 the menu must be at 5. Anything slipped in between fails here.
            EXPECT_EQ(bg->SiblingIndex() + 1, menu->SiblingIndex()) << menu->Name();
            EXPECT_TRUE(bg->ActiveInHierarchy());
            EXPECT_EQ(backdrops, 1) << menu->Name();
        } else {
            EXPECT_EQ(backdrops, 0) << menu->Name();
        }
    }
    // Loads the store into a fresh GameData, so the answer is what was really written and not the
    // controller's copy in memory.
    std::string SavedName() {
        GameData d;
        d.LoadSavedData(*game().Store, game().Lists());
        return d.PlayerName;
    }

    // Declared before `g` on purpose: members are destroyed in reverse order, so the game is gone
    // before its folder is removed.
    DataFolder folder;
    std::unique_ptr<test::PlayableGame> g;
};

TEST_F(MenusTest, AFirstStartAsksForANameWithTheStartingBalanceAndFullVolumes) {
    Start(folder.path);
    ExpectOnlyShown(game().LoginMenu.get());
    EXPECT_FALSE(game().InMainMenu());
    EXPECT_EQ(game().CoinInfo->Text(), "3000");
    EXPECT_EQ(game().MusicSlider->Value(), 1.0f);
    EXPECT_EQ(game().AudioSlider->Value(), 1.0f);
    // The stats report the menu by its object's name, the same name the log test below expects.
    EXPECT_EQ(g->app->Stats()["menu"], "LoginMenu");
    EXPECT_TRUE(game().Navigator->Enabled()) << "the keys move the focus in a menu";
    EXPECT_TRUE(Find<UITextField>(game().LoginMenu.get(), "NameField")->Focused())
        << "typing goes to the name at once";
}

TEST_F(MenusTest, TheNameEntryRefusesABlankNameAndSavesATrimmedOne) {
    Start(folder.path);
    SceneObject* login = game().LoginMenu.get();
    UIText* error = Find<UIText>(login, "Error");
    for (const char* blank : {"", "   ", " \t "}) {
        SCOPED_TRACE(std::string("'") + blank + "'");
        // Empties the field first, so blanks typed in an earlier round don't add to this one.
        Find<UITextField>(login, "NameField")->SetText("");
        TypeName(blank);
        ExpectOnlyShown(login);
        EXPECT_EQ(error->Text(), "Type a name first.");
        EXPECT_EQ(game().gameData.PlayerName, "");
        EXPECT_EQ(SavedName(), "");
    }
    // The name is cut at fifteen characters, blanks included.
    Find<UITextField>(login, "NameField")->SetText("");
    // The cut comes before the trim. The first fifteen characters are " Ada Lovelace B", and
    // dropping the leading blank leaves fourteen. Trimming first would have kept one more letter,
    // "Ada Lovelace By".
    TypeName(" Ada Lovelace Byron");
    ExpectOnlyShown(game().MainMenu.get());
    EXPECT_TRUE(game().InMainMenu());
    EXPECT_EQ(game().gameData.PlayerName, "Ada Lovelace B");
    EXPECT_EQ(SavedName(), "Ada Lovelace B");
    EXPECT_EQ(game().PlayerNameInfo->Text(), "Ada Lovelace B");
    EXPECT_EQ(g->app->Stats()["menu"], "MainMenu");
}

TEST_F(MenusTest, TheOKButtonTakesTheNameAndTheNextStartOpensNoMenu) {
    Start(folder.path);
    SceneObject* login = game().LoginMenu.get();
    // The field is still empty here, so the button must refuse just as Return does.
    ClickWithMouse(Find<UIButton>(login, "OKButton"));
    ExpectOnlyShown(login);
    // No click on the field comes before this, so the text arriving shows that the refused click
    // did not cost the field its typing.
    g->InFrame([&] { in().InjectText("Nia"); });
    ClickWithMouse(Find<UIButton>(login, "OKButton"));
    ExpectOnlyShown(game().MainMenu.get());
    // Quarters are exact in binary floating point, so the values can be compared for equality
    // after being saved and read back.
    game().SetMusicVolume(0.25f);
    game().SetSoundVolume(0.75f);
    game().AddCoin(-1000);
    // Ends the first game, so that what the second one shows can come only from the folder.
    g.reset();

    // The saved data is read before the sliders and the readouts are set from it.
    Start(folder.path);
    ExpectOnlyShown(game().MainMenu.get());
    EXPECT_TRUE(game().InMainMenu());
    EXPECT_EQ(game().PlayerNameInfo->Text(), "Nia");
    // The starting 3000 less the 1000 taken before the restart.
    EXPECT_EQ(game().CoinInfo->Text(), "2000");
    EXPECT_EQ(game().MusicSlider->Value(), 0.25f);
    EXPECT_EQ(game().AudioSlider->Value(), 0.75f);
    EXPECT_EQ(game().MusicBackground->Volume, 0.25f) << "the music plays at the saved level";
    EXPECT_EQ(g->arena().EatVolume, 0.75f);
    ASSERT_TRUE(g->arena().IdleWorm) << "the arena was started after the saved data";
}

// The first game is closed at the name entry without a name, so the second start must not take the
// folder's existence as a sign that the player is known.
TEST_F(MenusTest, SavedDataWithoutANameAsksForOneAgain) {
    Start(folder.path);
    g.reset();
    Start(folder.path);
    ExpectOnlyShown(game().LoginMenu.get());
}

TEST_F(MenusTest, OpenMenuShowsExactlyOneMenuWithItsBackdrop) {
    Start(folder.path);
    std::vector<SceneObject*> menus = Menus();
    // Guards the loops below, which would pass without testing anything on an empty list.
    ASSERT_GE(menus.size(), 5u);
    for (int round = 0; round < 2; ++round)
        for (SceneObject* m : menus) {
            // Checked at once and again a frame later: the switch must not wait for a frame, and
            // the frame must not undo it. The second round opens each menu again after it has been
            // closed once.
            game().OpenMenu(m);
            ExpectOnlyShown(m);
            EXPECT_EQ(game().InMainMenu(), m == game().MainMenu.get());
            g->Frames(1);
            ExpectOnlyShown(m);
        }
    game().OpenMenu(game().InGameMenu.get());
    EXPECT_FALSE(game().Navigator->Enabled()) << "during play the keys steer the worm";
}

TEST_F(MenusTest, PlayStartsAMatchUnderTheOverlay) {
    Start(folder.path);
    // Gives the name directly and so passes over the name entry, which has its own tests.
    game().SetUsername("Nia");
    g->Frames(1);
    ClickWithMouse(Find<UIButton>(game().MainMenu.get(), "PlayButton"));
    EXPECT_TRUE(g->arena().playing);
    EXPECT_TRUE(game().Played);
    ASSERT_TRUE(g->arena().PlayerWorm());
    EXPECT_EQ(g->arena().PlayerWorm()->Name, "Nia");
    ExpectOnlyShown(game().InGameMenu.get());
    EXPECT_FALSE(game().Navigator->Enabled());
    EXPECT_EQ(g->app->Stats()["menu"], "InGameMenu");
}

// No Tab or arrow key comes first, so Return has to reach Play without the focus being moved
// there.
TEST_F(MenusTest, EnterPlaysFromTheMainMenu) {
    Start(folder.path);
    game().SetUsername("Nia");
    g->Frames(1);
    PressKey(Key::Return);
    EXPECT_TRUE(g->arena().playing);
    ExpectOnlyShown(game().InGameMenu.get());
}

TEST_F(MenusTest, EscapeInTheMainMenuAsksToQuitNoStaysYesQuits) {
    Start(folder.path);
    game().SetUsername("Nia");
    g->Frames(1);
    // The hint's wording and the question below are expected of a program that can quit, so this
    // is settled first.
    ASSERT_TRUE(ProgramCanQuit());
    EXPECT_EQ(Find<UIText>(game().MainMenu.get(), "Hint")->Text(), "Enter: play     Esc: quit");
    PressKey(Key::Escape);
    ExpectOnlyShown(game().ExitMenu.get());
    EXPECT_EQ(Find<UIText>(game().ExitMenu.get(), "Title")->Text(), "Quit Wrigglemoor?");
    ClickWithMouse(Find<UIButton>(game().ExitMenu.get(), "NoButton"));
    ExpectOnlyShown(game().MainMenu.get());
    EXPECT_TRUE(game().InMainMenu());
    EXPECT_FALSE(g->app->ShouldQuit());
    // Escape in the question is No as well.
    PressKey(Key::Escape);
    ExpectOnlyShown(game().ExitMenu.get());
    PressKey(Key::Escape);
    ExpectOnlyShown(game().MainMenu.get());
    EXPECT_FALSE(g->app->ShouldQuit());
    // A controller's B asks too; Enter answers No, the safe answer.
    g->InFrame([&] {
        // The controller is announced in the same frame as its first press, and that press must
        // already count.
        in().InjectPadAdded(0);
        in().InjectPadButton(0, PadButton::B, true);
    });
    g->InFrame([&] { in().InjectPadButton(0, PadButton::B, false); });
    ExpectOnlyShown(game().ExitMenu.get());
    PressKey(Key::Return);
    ExpectOnlyShown(game().MainMenu.get());
    PressKey(Key::Escape);
    ClickWithMouse(Find<UIButton>(game().ExitMenu.get(), "YesButton"));
    EXPECT_TRUE(g->app->ShouldQuit());
}

// The log names each menu once, as it comes up, whether a button, a key or the start
// sequence brought it.
TEST_F(MenusTest, TheLogNamesEachMenuOnceAsItComesUp) {
    // Picks the menu names out of the recent log. The rfind at position 0 tests that the line
    // starts with the mark, and ": menu: " is eight characters long, so at + 8 is where the name
    // begins: "[info] game_manager.cpp:7: menu: MainMenu" gives "MainMenu".
    auto logged = [] {
        std::vector<std::string> names;
        const std::string mark = "game_manager.cpp:";
        for (const std::string& line : Log::Recent()) {
            size_t at = line.find(": menu: ");
            if (line.rfind("[info] " + mark, 0) == 0 && at != std::string::npos)
                names.push_back(line.substr(at + 8));
        }
        return names;
    };
    // Cleared before Start, because the first menu is logged during the start itself.
    Log::ClearRecent();
    Start(folder.path);
    TypeName("Nia");
    // Idle frames would bring out a menu that is logged on every frame instead of once.
    g->Frames(3);
    PressKey(Key::Escape);
    PressKey(Key::Escape);
    g->Frames(3);
    PressKey(Key::Return);
    g->Frames(3);
    // In order: the start, the typed name, Escape to the question, Escape back, and Return on
    // Play.
    EXPECT_EQ(logged(), (std::vector<std::string>{"LoginMenu", "MainMenu", "ExitMenu", "MainMenu",
                                                  "InGameMenu"}));
    g.reset();

    // A start with a saved name shows the main menu without opening it: it is named too.
    Log::ClearRecent();
    Start(folder.path);
    g->Frames(3);
    EXPECT_EQ(logged(), std::vector<std::string>{"MainMenu"});
}

TEST_F(MenusTest, ObjectScriptSetsTheFirstTextAtOrBelowItsObject) {
    Start(folder.path);
    // With no saved name the login menu is up, so this button lies in a hidden menu; the search
    // for its text below includes inactive objects for the same reason.
    SceneObject* play = Find<UIButton>(game().MainMenu.get(), "PlayButton")->object();
    auto* script = play->AddComponent<ObjectScript>();
    script->SetChildText("Go!");
    EXPECT_EQ(play->GetComponentInChildren<UIText>(true)->Text(), "Go!");
    // The first text is the object's own when it has one.
    SceneObject* coins = game().CoinInfo->object();
    coins->AddComponent<ObjectScript>()->SetChildText("12");
    EXPECT_EQ(game().CoinInfo->Text(), "12");
}

}  // namespace
}  // namespace wm
