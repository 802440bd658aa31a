#pragma once

#include "Clip.h"

// The recipes of the game's clips, one function per clip, and the levels they are mixed to.
namespace Sounds {

// Peak levels in dBFS. Clicks are the loudest; effects sit a little below them; sounds that repeat or
// run on (scrolling, windows, dragging, ticking) sit lower still, and the music stays under them all.
constexpr double kClickDb = -3.0;
constexpr double kEffectDb = -5.0;
constexpr double kSoftDb = -7.0;
constexpr double kMusicDb = -9.0;

// The calm background music loop.
Clip Music();

// A crisp button click.
Clip Click();
// The soft swish of the level list scrolling.
Clip Swish();
// The light pop of a window opening or closing.
Clip Pop();
// A neutral soft tap.
Clip Tap();
// A neutral low wooden tock.
Clip Tock();
// A neutral two-note notice.
Clip Notice();
// A neutral rising two-note toggle.
Clip Toggle();
// A neutral falling two-note back step.
Clip Back();

// The wooden rubbing of a dragged block, a seamless loop.
Clip Slide();
// The soft wooden knock of a block landing in its cell.
Clip Land();

// The cheerful chime of the day's reward being taken.
Clip Taken();
// The sparkle of a level being unlocked.
Clip Unlock();
// The chime of the first, second and third star of a result: each one step higher.
Clip StarOne();
Clip StarTwo();
Clip StarThree();
// A step of the star reward count.
Clip StepTick();
// The arrival of the first, second and third flying star: rising plinks.
Clip PlinkOne();
Clip PlinkTwo();
Clip PlinkThree();
// Reward coins spilling out to fly.
Clip CoinSpill();
// One coin reaching the counter.
Clip CoinClink();
// The sparkle of a task being collected.
Clip Collect();
// The jingle of the day's task becoming complete.
Clip Complete();
// One tick of the spinning roulette wheel.
Clip RouletteTick();
// The ding of the roulette wheel stopping.
Clip WheelStop();
// The chest window appearing.
Clip ChestAppear();
// The first step of opening a chest card: the card flips.
Clip CardFlip();
// The second step of opening a chest card: the reward shows.
Clip CardReveal();

}  // namespace Sounds
