// Links out of the game and push messages on the real game: the store and privacy pages and
// the update address go to the program's opener (the update address as it stands when
// pressed), the update menu's button opens it, and push messages are logged without the
// token, through the service the start subscribes to.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_pointer.hpp"
#include "platform/ui/ui_rect.hpp"
#include "services/push_provider.hpp"
#include "services/social.hpp"
#include "support/playable_game.hpp"

namespace wm {
namespace {

// A push service the test speaks for.
struct ScriptedPush final : PushProvider {
    PushHandlers handlers;
    int subscribed = 0;
    void Subscribe(PushHandlers h) override {
        handlers = std::move(h);
        ++subscribed;
    }
};

class LinksPushTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(g.ok);
        g.controller().Push = push;
        MSocial::SetOpener([this](const std::string& a) { opened.push_back(a); });
        g.WaitForMainMenu();
        g.Frames(1);
        game = &g.controller();
        Log::ClearRecent();
    }
    void TearDown() override { MSocial::SetOpener(nullptr); }
    void Click(UIButton* b) {
        ASSERT_TRUE(b);
        Vec2 c = LaidOutScreenRect(*b->object()->GetComponent<UIRect>()).Center();
        Input& in = g.app->input();
        g.InFrame([&] {
            in.InjectMouseMove(c);
            in.InjectMouseButton(MouseButton::Left, true);
        });
        g.InFrame([&] { in.InjectMouseButton(MouseButton::Left, false); });
    }

    test::PlayableGame g{29};
    std::shared_ptr<ScriptedPush> push = std::make_shared<ScriptedPush>();
    std::vector<std::string> opened;
    Game_Manager* game = nullptr;
};

TEST_F(LinksPushTest, EachLinkOpensItsAddress) {
    const ServiceSettings& s = MSocial::Settings();
    game->Rate();
    game->OpenPrivacyPolicy();
    // Before any version check has answered: the settings' address.
    game->ForceUpdateLink();
    game->UpdateLink = [] { return std::string("https://example.org/new"); };
    game->ForceUpdateLink();
    EXPECT_EQ(opened, (std::vector<std::string>{s.RateUrl, s.PrivacyPolicyUrl, s.UpdateLink,
                                                "https://example.org/new"}));
}

TEST_F(LinksPushTest, TheUpdateMenuOpensOverOthersAndItsButtonOpensTheAddress) {
    game->ForceUpdate();
    game->OpenMenu(game->SettingsMenu.get());
    EXPECT_TRUE(game->UpdateMenu->ActiveSelf());
    g.Frames(1);
    std::vector<UIButton*> buttons;
    game->UpdateMenu->GetComponentsInChildren(buttons);
    UIButton* update = nullptr;
    for (UIButton* b : buttons)
        if (b->object()->Name() == "UpdateButton") update = b;
    Click(update);
    EXPECT_EQ(opened, std::vector<std::string>{MSocial::Settings().UpdateLink});
}

TEST_F(LinksPushTest, PushMessagesAreLoggedAndTheTokenNever) {
    ASSERT_EQ(push->subscribed, 1) << "the start subscribes once";
    const std::string token = "tok-5f3a9c1e-device-secret";
    push->handlers.tokenReceived("push-service", token);
    push->handlers.messageReceived("push-service", "news-desk");
    std::vector<std::string> lines = Log::Recent();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Received Registration Token: "), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Received a new message from: news-desk"),
              lines.end());
    for (const std::string& l : lines) EXPECT_EQ(l.find(token), std::string::npos) << l;
    g.Frames(2);
    for (const std::string& l : Log::Recent()) EXPECT_EQ(l.find(token), std::string::npos) << l;
}

}  // namespace
}  // namespace wm
