/*
 * Registers a card layout under a name, loads it by that name and checks what comes back.
 * buildCard makes the view tree, fills the card's outlet and that of an owner that is a CardOwner,
 * and returns the top-level objects; the load then wakes the views, and their counters record it.
 * The second test puts run-time layouts over the one registered at static initialization and
 * resets the shared instances to bring that one back.
 */
#include "platform/ui/Nib.h"

#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

namespace platform {
namespace {

// A view whose layout gives it a title label; it counts how often it was woken.
class CardView : public View {
  public:
    CardView() : View(Rect(0, 0, 300, 80)) {}
    std::shared_ptr<Label> title;
    int woken = 0;
    std::string titleWhenWoken;
    void awakeFromNib() override {
        ++woken;
        // The text is copied at the wake, so a test can tell whether the outlet was already filled
        // at that moment.
        titleWhenWoken = title ? title->text() : "(no outlet)";
    }
};

class CountingLabel : public Label {
  public:
    int woken = 0;
    void awakeFromNib() override { ++woken; }
};

class CardOwner : public ViewController {
  public:
    std::shared_ptr<CardView> card;
};

Nib::Objects buildCard(Object* owner) {
    auto card = std::make_shared<CardView>();
    auto title = std::make_shared<CountingLabel>();
    title->setText("课程");
    card->addSubview(title);
    card->title = title;
    // A null owner, or one of another class, fails the cast, so the layout also loads without a
    // page to fill.
    if (auto* page = dynamic_cast<CardOwner*>(owner)) page->card = card;
    // The title is not returned but reached through the card, so its own wake count shows that the
    // load goes down into subviews.
    return {card, std::make_shared<View>()};
}

const Nib::Registration kCard("CardView", buildCard);

using NibTest = UiTest;

TEST_F(NibTest, LoadingBuildsTheObjectsFillsOutletsAndWakesEveryViewOnce) {
    auto owner = make<CardOwner>();
    const auto objects = Nib::loadNibNamed("CardView", owner.get());
    ASSERT_EQ(objects.size(), 2u);
    auto card = std::dynamic_pointer_cast<CardView>(objects.front());
    ASSERT_TRUE(card);
    EXPECT_EQ(owner->card, card);
    EXPECT_EQ(card->woken, 1);
    EXPECT_EQ(card->titleWhenWoken, "课程") << "outlets are filled before the wake";
    EXPECT_EQ(std::static_pointer_cast<CountingLabel>(card->title)->woken, 1);
    // Each load is a new set of objects.
    EXPECT_NE(Nib::loadNibNamed("CardView", nullptr).front(), card);
}

TEST_F(NibTest, UnknownNamesGiveNothingAndRunTimeLayoutsAreReset) {
    EXPECT_FALSE(Nib::hasNibNamed("Missing"));
    EXPECT_EQ(Nib::nibWithNibName("Missing"), nullptr);
    EXPECT_TRUE(Nib::loadNibNamed("Missing", nullptr).empty());

    Nib::registerNib("Blank", [](Object*) { return Nib::Objects{nullptr}; });
    EXPECT_TRUE(Nib::loadNibNamed("Blank", nullptr).empty()) << "no null objects";
    // One registered at run time stands over the built-in one until the reset.
    Nib::registerNib("CardView", [](Object*) { return Nib::Objects{std::make_shared<View>()}; });
    EXPECT_FALSE(std::dynamic_pointer_cast<CardView>(Nib::loadNibNamed("CardView", nullptr)[0]));
    SharedInstances::resetAll();
    EXPECT_FALSE(Nib::hasNibNamed("Blank"));
    EXPECT_TRUE(std::dynamic_pointer_cast<CardView>(Nib::loadNibNamed("CardView", nullptr)[0]));
}

}  // namespace
}  // namespace platform
