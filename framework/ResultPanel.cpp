/*
 * Builds the panel that ends a run: a coloured rectangle put on the layer at a tiny scale, filled
 * by the builder for its kind, then scaled up to full size. Score, Rate and Time offer the result
 * to the run's record before they read the best to show, and on a new record they hide the best
 * line and call newRecord. Losing and Verdict show a picture and leave the record alone.
 */
#include "framework/ResultPanel.h"

#include <utility>

#include "engine/action/Ease.h"
#include "engine/action/Scale.h"
#include "engine/action/Sequence.h"
#include "engine/log/Log.h"
#include "engine/nodes/AtlasLabel.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/ColorRect.h"
#include "framework/BestLine.h"
#include "framework/Run.h"
#include "framework/ScorePanel.h"
#include "framework/TimeText.h"

using namespace engine;

namespace {
// A result panel's time keeps this clear of the panel's sides.
constexpr float kTimeMargin = 20;

// The again button, the title, `between` (what the panel shows above the buttons), the
// share, main-menu and rate buttons, and the panel's scale-in.
void addButtonBlock(const ResultPanel& p, ColorRect& panel, const std::function<void(Vec2 titleAt)>& between,
                    float againScale = 1.1f) {
    const PanelButtons::Layout layout = PanelButtons::upright(panel.contentSize(), againScale);
    p.buttons.addTo(panel, layout, [&] {
        Label* title = Label::addTo(panel, p.title, "arial", p.chinese ? 100 : 70, colors::white,
                                    layout.again + Vec2(0, 450), 2);
        // Dressing comes first, so `between` is given the title's position after any move made
        // here.
        if (p.look.dressTitle) p.look.dressTitle(panel, *title);
        if (between) between(title->position());
    });
    // Grows from the 0.01 set in addTo to a little over full size, then settles back to 1.
    panel.runAction(Sequence::create({ScaleTo::create(0.3f, 1.1f), ScaleTo::create(0.2f, 1.0f)}).get());
}

void addScore(const ResultPanel& p, ColorRect& panel, Run& run, float result) {
    // The record first: the best shown is then the stored one, even one another copy of the
    // game set while this run was played.
    const int score = static_cast<int>(result);
    // The whole number is what gets recorded, so the panel and the record agree: a result of 12.9
    // is shown and taken as 12.
    const bool newRecord = run.takeRecord(static_cast<float>(score));
    ScorePanel numbers(panel, score, run.record().count(), p.chinese);
    if (p.lost) {
        if (p.look.lostScoreColour) numbers.score().setColor(*p.look.lostScoreColour);
    } else if (p.darkNumbers) {
        numbers.setColor({0, 0, 0});
    }
    // Runs after the colours above, so a look can still override them.
    if (p.look.dressNumbers) p.look.dressNumbers(panel, numbers);
    addButtonBlock(p, panel, nullptr);
    if (newRecord) {
        numbers.hideBest();
        p.newRecord();
    }
}

void addRate(const ResultPanel& p, ColorRect& panel, Run& run, float rate) {
    const float cw = panel.contentSize().width, ch = panel.contentSize().height;
    // The number centred at `at`, its unit `gap` right of the number's edge.
    auto rateLabels = [&](float value, const std::string& font, float size, Vec2 at, float gap) {
        Label* number = Label::addTo(panel, threeDecimals(value), font, size, colors::white, at, 1);
        // Labels are placed by their centres, so half the number's width is added: a number 300
        // wide with a gap of 60 puts the unit's centre 210 right of the number's.
        Label* unit = Label::addTo(panel, "/s", font, size, colors::white,
                                   at + Vec2(number->contentSize().width / 2 + gap, 0), 1);
        return std::pair{number, unit};
    };
    const bool newRecord = run.takeRecord(rate);
    rateLabels(rate, "arial", 150, {cw / 2 - 40, ch / 2 + 140}, 60);
    const auto [best, bestUnit] = rateLabels(run.record().value(), kBestLineFont, kBestLineSize, {cw / 2 + 90, ch / 2 + 40}, 24);
    Label* bestText = addBestText(panel, p.chinese, {cw / 2 - 80, ch / 2 + 40});

    addButtonBlock(p, panel, nullptr, 1.0f);

    if (newRecord) {
        // After a new record the best equals the rate just shown, so the line would only repeat
        // it.
        for (Label* l : {best, bestUnit, bestText}) l->setVisible(false);
        p.newRecord();
    }
}

void addTime(const ResultPanel& p, ColorRect& panel, Run& run, float time) {
    const float cw = panel.contentSize().width, ch = panel.contentSize().height;
    // All four labels start at the same point. show sets their texts, placeAroundSeconds spreads
    // them around the seconds, and only then can keepInside hold the placed group within the
    // margins.
    auto timeLabels = [&](const std::string& font, float size, const TimeText& text, Vec2 at, float gap) {
        TimeLabels l;
        l.seconds = Label::addTo(panel, text.seconds, font, size, colors::white, at, 1);
        l.colon = Label::addTo(panel, ":", font, size, colors::white, at, 1);
        // A time under a minute still gets a minutes label, so the set is complete for the calls
        // below.
        l.minutes = Label::addTo(panel, text.minutes.empty() ? "0" : text.minutes, font, size, colors::white, at, 1);
        l.mark = Label::addTo(panel, "\"", font, size, colors::white, at, 1);
        l.show(text);
        l.placeAroundSeconds(gap);
        l.keepInside(kTimeMargin, cw - kTimeMargin, gap);
        return l;
    };

    const bool newRecord = run.takeRecord(time);
    const TimeText shown = formatTime(time);
    timeLabels("arial", 150, shown, {cw / 2 + (shown.minutesForm ? 50 : 0), ch / 2 + 140}, 20);

    log::write("~~~~~bestTime:%f~~~~~~", run.record().value());
    TimeLabels best;
    // Checked after the result was taken, so the default still standing means this time did not
    // beat it either. Dashes are shown in place of the default value, without the seconds mark.
    if (run.record().isNone()) {
        best = timeLabels(kBestLineFont, kBestLineSize, {false, "", "---"}, {cw / 2 + 80, ch / 2 + 40}, 8);
        best.mark->setVisible(false);
    } else {
        const TimeText text = formatTime(run.record().value());
        best = timeLabels(kBestLineFont, kBestLineSize, text, {cw / 2 + (text.minutesForm ? 90.0f : 80.0f), ch / 2 + 40}, 8);
    }
    Label* bestText = addBestText(panel, p.chinese, {cw / 2 - 80, ch / 2 + 40});

    addButtonBlock(p, panel, nullptr);

    if (newRecord) {
        bestText->setVisible(false);
        best.setVisible(false);
        p.newRecord();
    }
}

void addLosing(const ResultPanel& p, ColorRect& panel) {
    // The picture hangs 200 below the title, which is 250 above the again button unless dressTitle
    // has moved the title.
    addButtonBlock(p, panel, [&](Vec2 titleAt) {
        Ptr<Sprite> lose = Sprite::create(p.chinese ? "loseCN.png" : "lose.png");
        lose->setPosition(titleAt + Vec2(0, -200));
        lose->setScale(0.9f);
        panel.addChild(lose.get(), 2);
    });
}

// Turned a quarter to face the player at the half's long side: again by the middle, the row
// beside it, the picture where an upright panel shows its title.
void addVerdict(const ResultPanel& p, ColorRect& panel) {
    const Size s = panel.contentSize();
    const Vec2 again{s.width / 2 - 70, s.height / 2};
    // On the turned panel the layout runs along x, and the row of buttons spreads along y. On a
    // panel 400 wide the again button stands at x 130, the row at 30 and the picture at 330.
    const PanelButtons::Layout turned{
        .again = again,
        .againScale = 0.75f,
        .rotation = 90,
        .row = {again + Vec2(-100, 140), again + Vec2(-100, 0), again + Vec2(-100, -140)},
        .rowScale = 0.62f};
    p.buttons.addTo(panel, turned, [&] {
        // Gives win.png, winCN.png, lose.png or loseCN.png.
        Ptr<Sprite> picture = Sprite::create((p.lost ? "lose" : "win") + std::string(p.chinese ? "CN" : "") + ".png");
        picture->setPosition(again + Vec2(200, 0));
        picture->setRotation(90);
        picture->setScale(0.65f);
        panel.addChild(picture.get(), 2);
    });
    panel.runAction(EaseSineOut::create(ScaleTo::create(0.2f, 1.0f)).get());
}
}  // namespace

void addPanelPicture(ColorRect& panel, const std::string& image, Size drawnFor) {
    const Size s = panel.contentSize();
    Ptr<Sprite> picture = Sprite::create(image);
    picture->setPosition(s.width / 2, s.height / 2);
    // Each side is scaled on its own so the picture fills the panel exactly: one drawn for 640 by
    // 960 on a panel of 320 by 960 is halved in width only. Neither side of `drawnFor` may be
    // zero.
    picture->setScaleX(s.width / drawnFor.width);
    picture->setScaleY(s.height / drawnFor.height);
    panel.addChild(picture.get(), 1);
}

ColorRect& ResultPanel::addTo(Node& layer, int z, Run& run, float result) const {
    // Without a half the rectangle is made from the colour alone and its position is left as
    // created.
    Ptr<ColorRect> made = half ? ColorRect::create(colour, half->area.size.width, half->area.size.height)
                               : ColorRect::create(colour);
    ColorRect& panel = *made;
    if (half) {
        panel.setPosition(half->area.origin);
        if (half->rotation != 0) panel.setRotation(half->rotation);
    }
    panel.setScale(0.01f);
    layer.addChild(made.get(), z);
    // A rotation from the look replaces the half's, it does not add to it.
    if (look.rotation != 0) panel.setRotation(look.rotation);
    // The decoration goes in before the kind's own labels and buttons.
    if (look.decorate) look.decorate(panel, lost);
    switch (kind) {
        case Kind::Score: addScore(*this, panel, run, result); break;
        case Kind::Rate: addRate(*this, panel, run, result); break;
        case Kind::Time: addTime(*this, panel, run, result); break;
        case Kind::Losing: addLosing(*this, panel); break;
        case Kind::Verdict: addVerdict(*this, panel); break;
    }
    // `made` lets go here; the layer holds the panel from now on, so the reference is good only
    // while the panel stays there.
    return panel;
}
