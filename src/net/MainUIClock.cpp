#include "net/DateTimeHelper.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

Platform::DateTime MainUI::GetServerDateTime() const {
  if (nowServerTime <= 0) return Platform::DateTime::NowLocal();
  return DateTimeHelper::TimeStampToDateTime(nowServerTime);
}

}  // namespace Kestrune::Zentavo
