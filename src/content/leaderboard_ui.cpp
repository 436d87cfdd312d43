/*
 * Lays out the leaderboard as a panel with a title and ten fixed rows whose texts start empty. The
 * rows are stacked downwards under the title, and their holder is returned so that the caller can
 * fill them in.
 */
#include "content/leaderboard_ui.hpp"

#include <string>

#include "content/ui_part.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"

namespace wm {

namespace {
constexpr int kRows = 10;
constexpr float kWidth = 170, kRowHeight = 13, kTitleHeight = 20, kPad = 6;
constexpr Color kTitleColor{0.42f, 0.82f, 0.78f, 1};
constexpr Color kRowColor{0.86f, 0.91f, 1, 0.92f};
constexpr Color kLengthColor{0.7f, 0.78f, 0.9f, 0.92f};
}  // namespace

SceneObject* BuildLeaderboard(Scene& scene, SceneObject* parent, const SpritePtr& panel) {
    SceneObject* board = scene.CreateObject("Leaderboard", parent);
    // The height is 20 + 10 * 13 + 6 = 156 units. Anchor and pivot are both the top right corner,
    // so the negative offset moves the board inwards.
    AddRect(board, {1, 1}, {1, 1}, {kWidth, kTitleHeight + kRows * kRowHeight + kPad}, {-8, -8});
    auto* bg = board->AddComponent<UIImage>();
    bg->SetSprite(panel);
    bg->SetSlice(18, 9);
    bg->SetRaycastTarget(false);  // the board only shows; the pointer passes through

    SceneObject* title = scene.CreateObject("Title", board);
    AddRect(title, {0.5f, 1}, {0.5f, 1}, {kWidth - 2 * kPad, kTitleHeight}, {0, 0});
    AddText(title, "LEADERBOARD", 10, kTitleColor, TextAlign::MiddleCenter, true);

    SceneObject* list = scene.CreateObject("LeaderboardListPanel", board);
    AddRect(list, {0.5f, 1}, {0.5f, 1}, {kWidth - 2 * kPad, kRows * kRowHeight},
            {0, -kTitleHeight});
    for (int i = 0; i < kRows; ++i) {
        SceneObject* row = scene.CreateObject("Row" + std::to_string(i), list);
        // Row 9 starts 117 units down and ends at 130, exactly the height of the list.
        AddRect(row, {0.5f, 1}, {0.5f, 1}, {kWidth - 2 * kPad, kRowHeight},
                {0, -kRowHeight * static_cast<float>(i)});
        // Created before the length, which makes it child 0. The two share the row's 158 units
        // without overlapping: 114 for the name, 44 for the length.
        SceneObject* name = scene.CreateObject("RankName", row);
        AddRect(name, {0, 0.5f}, {0, 0.5f}, {kWidth - 2 * kPad - 44, kRowHeight}, {0, 0});
        AddText(name, "", 10, kRowColor, TextAlign::MiddleLeft);
        SceneObject* length = scene.CreateObject("Length", row);
        AddRect(length, {1, 0.5f}, {1, 0.5f}, {44, kRowHeight}, {0, 0});
        AddText(length, "", 10, kLengthColor, TextAlign::MiddleRight);
    }
    return list;
}

}  // namespace wm
