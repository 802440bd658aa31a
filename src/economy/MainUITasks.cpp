/*
 * Keeps the weekday task: its progress, its button, its window and its reward. dayOfWeek from 1 to
 * 5 picks the entry of taskInfo, where X is the target and Y the coins paid. AddTaskValue gathers
 * progress in taskValue, and in deltaTaskValue for the later button animation. Once the target is
 * reached, the window shows the reward button in place of its bar and close button, and
 * TaskBtnReward_OnClick pays and closes it. TaskCountDown writes the remaining time on the button
 * and, once it is built, in the window.
 */
#include "data/DateTimeHelper.h"
#include "data/IconUrl.h"
#include "data/PlayerDataKey.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/UiLoader.h"
#include "platform/UiProgressBar.h"
#include "shell/LanguageReader.h"
#include "shell/MainUI.h"
#include "shell/ResourceManager.h"
#include "shell/SoundManager.h"
#include "shell/TextFormat.h"
#include "shell/TransformHelper.h"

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

bool MainUI::IsHasTask() const {
  return dayOfWeek != 6 && dayOfWeek != 7;
}

// Unlike IsHasTask, this also turns down values outside the week, such as 0, so it is the test to
// make before indexing taskInfo or the task icons.
bool MainUI::IsTaskDay() const {
  return dayOfWeek >= 1 && dayOfWeek <= 5;
}

// Without a task the target is 0, which a taskValue of 0 would already meet, so test IsTaskDay
// before comparing the two.
int MainUI::TaskTarget() const {
  return IsTaskDay() ? taskInfo[static_cast<size_t>(dayOfWeek - 1)].X : 0;
}

void MainUI::AddTaskValue(int num) {
  if (totalLevelNum < taskUserLevel || !IsTaskDay()) return;
  const int target = TaskTarget();
  taskValue += num;
  deltaTaskValue += num;
  // With a target of 10, a taskValue of 8 and a num of 5, the value reaches 13 and is cut to 10,
  // and deltaTaskValue keeps 2 of the 5. Once the target has been reached, further progress adds
  // nothing to either.
  if (taskValue >= target) {
    // Only the progress up to the target is shown on the task button.
    deltaTaskValue -= taskValue - target;
    taskValue = target;
  }
  Preferences::Get().SetInt(PlayerDataKey::taskValue, taskValue);
}

void MainUI::SetTaskButton() {
  if (!IsTaskDay()) return;
  // A finished task whose reward is still unclaimed opens its window without a tap. The handler
  // ignores its event, so an empty one will do.
  if (!isTaskReward && taskValue >= TaskTarget()) {
    UiEventContext none;
    BtnTask_OnClick(none);
  }
  // The task period is counted from the local midnight of the server date.
  taskRemain = GetRemainSecond(DateTimeHelper::DateTimeToTimeStamp32(GetServerDateTime().DatePart()),
                               taskPeriod, nowServerTime);
  // taskRemain must be set before this, as the count-down ends at once when it finds 0.
  StartSequence(TaskCountDown());
  const std::string icon(*IconUrl::TaskIcons()[static_cast<size_t>(dayOfWeek - 1)]);
  if (btnTaskNumLabel != nullptr) btnTaskNumLabel->SetText("+1");
  if (btnTaskAinGLoader != nullptr) btnTaskAinGLoader->SetUrl(icon);
  if (btnTaskGLoader != nullptr) btnTaskGLoader->SetUrl(icon);
  if (btnTaskTransition != nullptr) {
    btnTaskTransition->SetHook("CollectParticle", [this] {
      SoundManager::Instance()->PlayEffect(kTaskCollectClip);
      PlayParticle(collectWrapper);
    });
  }
}

void MainUI::BtnTask_OnClick(UiEventContext&) {
  PlayButtonClip();
  if (!IsTaskDay()) return;
  const int target = TaskTarget();
  // The window's parts are looked up once and kept; what depends on the progress is set below at
  // each opening.
  if (taskWin == nullptr) {
    ShowMyWindow(taskWin, packageName, "PopUpTask");
    const UiComponent* content = taskWin->ContentPane();
    taskBtnReward = TransformHelper::GFindChildAs<UiButton>(content, "btnReward");
    taskBar = TransformHelper::GFindChildAs<UiProgressBar>(content, "bar");
    taskCloseBtn = TransformHelper::GFindChildAs<UiButton>(content, "closeBtn");
    taskTimeLabel = TransformHelper::GFindChildAs<UiText>(content, "timeLabel");
    const std::string day = std::to_string(dayOfWeek);
    const std::string icon(*IconUrl::TaskIcons()[static_cast<size_t>(dayOfWeek - 1)]);
    if (auto* loader = TransformHelper::GFindChildAs<UiLoader>(content, "iconNode")) loader->SetUrl(icon);
    if (taskBtnReward != nullptr) {
      taskBtnReward->onClick.Add([this](UiEventContext& c) { TaskBtnReward_OnClick(c); });
      taskBtnReward->SetTitle(LanguageReader::GetText("Common", "common01"));
    }
    if (taskBar != nullptr) {
      if (auto* loader = TransformHelper::GFindChildAs<UiLoader>(taskBar, "iconNode")) loader->SetUrl(icon);
      taskBar->SetMax(target);
      // Starting from 0 lets the first tween show the whole progress filling up.
      taskBar->SetValue(0);
    }
    SetPlainText(TransformHelper::GFindChildAs<UiComponent>(content, "rewardNode"), "numLabel",
                 std::to_string(taskInfo[static_cast<size_t>(dayOfWeek - 1)].Y));
    // The day completes the text keys: day 3 reads task03 here and task13 for the title.
    SetPlainText(content, "taskLabel", FormatText(LanguageReader::GetText("TaskWin", "task0" + day), target));
    SetPlainText(content, "titleLabel", LanguageReader::GetText("TaskWin", "task1" + day));
  }
  const bool complete = taskValue >= target;
  if (taskBtnReward != nullptr) taskBtnReward->SetVisible(complete);
  if (taskCloseBtn != nullptr) taskCloseBtn->SetVisible(!complete);
  if (taskBar != nullptr) {
    taskBar->SetVisible(!complete);
    if (!complete) taskBar->TweenValue(taskValue, kBarTweenSeconds);
  }
  // TaskCountDown writes this text only to a label that exists when it sees the task complete, so
  // a window built later gets it here.
  if (complete && taskTimeLabel != nullptr) taskTimeLabel->SetText(CompletedText());
  taskWin->Show();
}

void MainUI::TaskBtnReward_OnClick(UiEventContext& context) {
  PlayButtonClip();
  if (btnTask != nullptr) btnTask->SetVisible(false);
  // A second tap while the window closes must not pay twice.
  if (isTaskReward) return;
  ReceiveCoin(taskInfo[static_cast<size_t>(dayOfWeek - 1)].Y, false);
  isTaskReward = true;
  taskValue = 0;
  // The flag and the cleared progress belong together: a full taskValue stored without the flag
  // would make SetTaskButton offer the reward again.
  Preferences::Get().WriteTogether([this] {
    Preferences::Get().SetInt(PlayerDataKey::isTaskReward, 1);
    Preferences::Get().SetInt(PlayerDataKey::taskValue, taskValue);
  });
  CloseBtn_OnClick(context);
}

Sequence MainUI::TaskCountDown() {
  while (taskRemain > 0) {
    taskRemain -= 1;
    const std::string left = GetTimeTextBySecond(taskRemain);
    if (btnTaskTimeLabel != nullptr) btnTaskTimeLabel->SetText(left);
    if (taskTimeLabel != nullptr) taskTimeLabel->SetText(left);
    co_await WaitSeconds{1};
    // Checked after each wait and before the next time is written, so a completed task ends the
    // count-down within about a second and its text is not overwritten.
    if (taskValue >= TaskTarget()) {
      if (taskTimeLabel != nullptr) taskTimeLabel->SetText(CompletedText());
      co_return;
    }
  }
}

}  // namespace Kestrune::Zentavo
