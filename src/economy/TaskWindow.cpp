/*
 * Runs the weekday task from progress to claim. Progress is added to the profile up to today's
 * target, and once that is reached the window offers the reward, which is paid and marked as
 * claimed in one change. Today's weekday, the task table and the seconds left all come from the
 * shared clock. The count-down started with the task button writes to the main page's label and,
 * once the window has been built, to the window's label too.
 */
#include "economy/TaskWindow.h"

#include "data/DateTimeHelper.h"
#include "data/IconUrl.h"
#include "data/ServerClock.h"
#include "economy/TaskRules.h"
#include "economy/Wallet.h"
#include "platform/UiLoader.h"
#include "shell/LanguageReader.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"
#include "shell/ResourceManager.h"
#include "shell/SoundManager.h"
#include "shell/TextFormat.h"
#include "shell/TransformHelper.h"
#include "shell/WindowStack.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

constexpr int kTaskCollectClip = 22;
constexpr float kBarTweenSeconds = 1;

void SetPlainText(const UiObject* parent, std::string_view name, std::string_view text) {
  if (auto* field = TransformHelper::GFindChildAs<UiText>(parent, name)) field->SetText(text);
}

std::string CompletedText() {
  return LanguageReader::GetText("RankWin", "rank02");
}

}  // namespace

bool TaskWindow::IsTaskDay() const {
  return TaskRules::IsTaskDay(ui.clock->dayOfWeek);
}

// A target of 0 counts as reached even with no progress, so AddProgress, SetTaskButton and Open
// test IsTaskDay first.
int TaskWindow::Target() const {
  return TaskRules::Target(ui.clock->dayOfWeek, ui.clock->taskInfo);
}

void TaskWindow::AddProgress(int num) {
  if (profile.totalLevelNum < ui.clock->taskUserLevel || !IsTaskDay()) return;
  // Once the target is reached nothing more is shown: value 10, num 2 and target 10 give 2 - 2 =
  // 0, and the value stays at 10.
  const TaskRules::Progress progress = TaskRules::Add(profile.taskValue, num, Target());
  // Only the progress up to the target is shown on the task button.
  deltaTaskValue += progress.shown;
  profile.Change([&](PlayerProfile& p) { p.taskValue = progress.value; });
}

void TaskWindow::SetTaskButton() {
  if (!IsTaskDay()) return;
  // A reward still waiting opens the window without a tap.
  if (TaskRules::IsClaimable(profile.isTaskReward, profile.taskValue, Target())) Open();
  // The task period is counted from the local midnight of the server date.
  ui.clock->taskRemain = ServerClock::GetRemainSecond(
      DateTimeHelper::DateTimeToTimeStamp32(ui.clock->GetServerDateTime().DatePart()), ui.clock->taskPeriod,
      ui.clock->nowServerTime);
  // The sequence counts `taskRemain` down, so it starts only after that is set.
  ui.StartSequence(CountDown());
  // The weekday check above keeps the index within 0 to 4, Monday to Friday.
  const std::string icon(*IconUrl::TaskIcons()[static_cast<size_t>(ui.clock->dayOfWeek - 1)]);
  if (ui.page->btnTaskNumLabel != nullptr) ui.page->btnTaskNumLabel->SetText("+1");
  if (ui.page->btnTaskAinGLoader != nullptr) ui.page->btnTaskAinGLoader->SetUrl(icon);
  if (ui.page->btnTaskGLoader != nullptr) ui.page->btnTaskGLoader->SetUrl(icon);
  if (ui.page->btnTaskTransition != nullptr) {
    ui.page->btnTaskTransition->SetHook("CollectParticle", [this] {
      SoundManager::Instance()->PlayButtonClip(ResourceManager::GetClip(kTaskCollectClip));
      ui.PlayParticle(ui.page->collectWrapper);
    });
  }
}

void TaskWindow::Open() {
  ui.PlayButtonClip();
  if (!IsTaskDay()) return;
  const int target = Target();
  // The first opening looks up the controls and fills in the icon, reward and texts; what follows
  // this block is done on each opening.
  if (window == nullptr) {
    ui.windows->Build(window, ui.packageName, "PopUpTask");
    const UiComponent* content = window->ContentPane();
    btnReward = TransformHelper::GFindChildAs<UiButton>(content, "btnReward");
    bar = TransformHelper::GFindChildAs<UiProgressBar>(content, "bar");
    closeBtn = TransformHelper::GFindChildAs<UiButton>(content, "closeBtn");
    timeLabel = TransformHelper::GFindChildAs<UiText>(content, "timeLabel");
    const std::string day = std::to_string(ui.clock->dayOfWeek);
    const std::string icon(*IconUrl::TaskIcons()[static_cast<size_t>(ui.clock->dayOfWeek - 1)]);
    if (auto* loader = TransformHelper::GFindChildAs<UiLoader>(content, "iconNode")) loader->SetUrl(icon);
    if (btnReward != nullptr) {
      btnReward->onClick.Add([this](UiEventContext& c) { BtnReward_OnClick(c); });
      btnReward->SetTitle(LanguageReader::GetText("Common", "common01"));
    }
    if (bar != nullptr) {
      if (auto* loader = TransformHelper::GFindChildAs<UiLoader>(bar, "iconNode")) loader->SetUrl(icon);
      bar->SetMax(target);
      // Starts the bar empty, so the first opening fills it from 0 up to the current progress.
      bar->SetValue(0);
    }
    SetPlainText(TransformHelper::GFindChildAs<UiComponent>(content, "rewardNode"), "numLabel",
                 std::to_string(TaskRules::Reward(ui.clock->dayOfWeek, ui.clock->taskInfo)));
    // The weekday picks the text keys: on Wednesday, day 3, the task text is "task03" and the
    // title "task13".
    SetPlainText(content, "taskLabel", FormatText(LanguageReader::GetText("TaskWin", "task0" + day), target));
    SetPlainText(content, "titleLabel", LanguageReader::GetText("TaskWin", "task1" + day));
  }
  // A complete task swaps the bar and the close button for the reward button. At 9 of 10 the bar
  // and the close button show; at 10 of 10 only the reward button does.
  const bool complete = profile.taskValue >= target;
  if (btnReward != nullptr) btnReward->SetVisible(complete);
  if (closeBtn != nullptr) closeBtn->SetVisible(!complete);
  if (bar != nullptr) {
    bar->SetVisible(!complete);
    if (!complete) bar->TweenValue(profile.taskValue, kBarTweenSeconds);
  }
  // Until the task is complete, this label is written by CountDown.
  if (complete && timeLabel != nullptr) timeLabel->SetText(CompletedText());
  window->Show();
}

void TaskWindow::BtnReward_OnClick(UiEventContext& context) {
  ui.PlayButtonClip();
  if (ui.page->btnTask != nullptr) ui.page->btnTask->SetVisible(false);
  // A second tap while the window closes must not pay twice.
  if (profile.isTaskReward) return;
  const int reward = TaskRules::Reward(ui.clock->dayOfWeek, ui.clock->taskInfo);
  // The coins and the claimed mark go into one Change: the mark stored without the coins would
  // lose the reward, the coins without the mark could be paid again.
  profile.Change([&](PlayerProfile& p) {
    wallet.AddCoins(p, reward, false);
    p.isTaskReward = true;
    p.taskValue = 0;
  });
  ui.windows->Close(context);
}

// The remaining time lives on the clock, not in this sequence. The window's label is tested for
// null at each step, because the window may be built while the count runs.
Sequence TaskWindow::CountDown() {
  while (ui.clock->taskRemain > 0) {
    ui.clock->taskRemain -= 1;
    const std::string left = ServerClock::GetTimeTextBySecond(ui.clock->taskRemain);
    if (ui.page->btnTaskTimeLabel != nullptr) ui.page->btnTaskTimeLabel->SetText(left);
    if (timeLabel != nullptr) timeLabel->SetText(left);
    co_await WaitSeconds{1};
    // Tested after the wait, so the completed text may follow the last progress by up to a second.
    // Ending here keeps the next step from writing a time over it.
    if (profile.taskValue >= Target()) {
      if (timeLabel != nullptr) timeLabel->SetText(CompletedText());
      co_return;
    }
  }
}

}  // namespace Kestrune::Zentavo
