// The shuffled deck of random choices: each entry once per round, never the same twice in a row
// across a round's end, drawn with the program's generator; several screens dealing from it never
// showing the same entry at once while there are enough entries; a new deal for a new playlist.

#include "shell/ShuffleDeck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "effects/Random.h"

namespace corvane::test {
namespace {

std::vector<std::string> Playlist(int count) {
    std::vector<std::string> list;
    for (int i = 0; i < count; ++i) list.push_back(std::to_string(10 + i));
    return list;
}

bool IsRound(std::vector<int> cards, int count) {
    std::sort(cards.begin(), cards.end());
    for (int i = 0; i < count; ++i)
        if (cards.size() != size_t(count) || cards[size_t(i)] != i) return false;
    return true;
}

TEST(ShuffleDeck, EachEntryComesOncePerRoundAndNoneTwiceInARow) {
    const FixedRandomState seed(20261213);
    TShuffleDeck deck;
    const int holder = 0;
    for (int count : {1, 2, 3, 7}) {
        deck.Reset();
        const std::vector<std::string> playlist = Playlist(count);
        std::vector<int> dealt;
        std::set<std::vector<int>> orders;
        for (int round = 0; round < 40; ++round) {
            std::vector<int> cards;
            for (int i = 0; i < count; ++i) cards.push_back(deck.Deal(playlist, &holder));
            EXPECT_TRUE(IsRound(cards, count)) << count << " entries, round " << round;
            orders.insert(cards);
            dealt.insert(dealt.end(), cards.begin(), cards.end());
        }
        for (size_t i = 1; count > 1 && i < dealt.size(); ++i)
            EXPECT_NE(dealt[i], dealt[i - 1]) << count << " entries, deal " << i;
        // Shuffled: the rounds do not all come in one order.
        if (count >= 3) {
            EXPECT_GT(orders.size(), 3u) << count << " entries";
        }
    }
}

TEST(ShuffleDeck, TheOrderIsTheGeneratorsAndTheDesignsDrawsAreLeftAlone) {
    // The same state gives the same deal; the deck draws only when a round begins.
    auto deal = [](uint32_t state) {
        const FixedRandomState seed(state);
        TShuffleDeck deck;
        const int holder = 0;
        std::vector<int> cards;
        for (int i = 0; i < 12; ++i) cards.push_back(deck.Deal(Playlist(6), &holder));
        return std::pair{cards, RandomState()};
    };
    EXPECT_EQ(deal(7).first, deal(7).first);
    EXPECT_NE(deal(7).first, deal(8).first);
    // Two rounds of six: five draws of the shuffle each, and at most one more each to keep a
    // round from beginning with the card that ended the last.
    uint32_t state = 7;
    int draws = 0;
    const uint32_t after = deal(7).second;
    while (state != after && draws < 20) {
        state = state * 134775813u + 1u;
        ++draws;
    }
    EXPECT_GE(draws, 10);
    EXPECT_LE(draws, 12);
}

TEST(ShuffleDeck, ScreensDealingFromOneDeckNeverShowTheSameEntryAtOnce) {
    const FixedRandomState seed(4242);
    std::mt19937 order(1);  // which screen changes next: not the program's generator
    for (const auto& [screens, count] :
         {std::pair{2, 2}, {2, 3}, {3, 3}, {3, 5}, {4, 9}, {2, 40}}) {
        TShuffleDeck deck;
        const std::vector<std::string> playlist = Playlist(count);
        const auto n = static_cast<size_t>(screens);
        std::vector<int> holders(n);
        std::vector<int> shown(n, -1);
        // In turn, as screens with the same timing change: strict rounds too.
        std::vector<int> dealt;
        for (int i = 0; i < 20 * count; ++i) {
            const size_t screen = size_t(i % screens);
            shown[screen] = deck.Deal(playlist, &holders[screen]);
            dealt.push_back(shown[screen]);
            for (size_t other = 0; other < shown.size(); ++other) {
                if (other == screen) continue;
                EXPECT_NE(shown[other], shown[screen])
                    << screens << " screens, " << count << " entries, deal " << i;
            }
        }
        for (size_t from = 0; from + size_t(count) <= dealt.size(); from += size_t(count))
            EXPECT_TRUE(IsRound({dealt.begin() + ptrdiff_t(from),
                                 dealt.begin() + ptrdiff_t(from) + count},
                                count))
                << screens << " screens, " << count << " entries, from " << from;
        // In any order, as screens whose pictures take different times change.
        for (int i = 0; i < 50 * count; ++i) {
            const size_t screen = size_t(order() % unsigned(screens));
            shown[screen] = deck.Deal(playlist, &holders[screen]);
            for (size_t other = 0; other < shown.size(); ++other) {
                if (other == screen) continue;
                EXPECT_NE(shown[other], shown[screen])
                    << screens << " screens, " << count << " entries, random deal " << i;
            }
        }
    }
}

TEST(ShuffleDeck, ANewPlaylistIsDealtAnewAndAScreenThatGoesFreesItsEntry) {
    const FixedRandomState seed(99);
    TShuffleDeck deck;
    const int first = 0, second = 0;
    for (int i = 0; i < 3; ++i) deck.Deal(Playlist(6), &first);
    // Four entries now: a full round of them comes next, whatever the old round had left.
    std::vector<int> cards;
    for (int i = 0; i < 4; ++i) cards.push_back(deck.Deal(Playlist(4), &first));
    EXPECT_TRUE(IsRound(cards, 4));
    // Another playlist of the same length is another playlist: a round of its own begins.
    const std::vector<std::string> other = {"1", "2", "3", "4"};
    deck.Deal(Playlist(4), &first);
    cards.clear();
    for (int i = 0; i < 4; ++i) cards.push_back(deck.Deal(other, &first));
    EXPECT_TRUE(IsRound(cards, 4));

    // Two entries, two screens: each screen keeps to the entry the other does not show; once the
    // second screen has gone, the first gets both again.
    deck.Reset();
    const std::vector<std::string> two = Playlist(2);
    const int a = deck.Deal(two, &first), b = deck.Deal(two, &second);
    EXPECT_NE(a, b);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(deck.Deal(two, &first), a);
    deck.Forget(&second);
    std::set<int> seen;
    for (int i = 0; i < 4; ++i) seen.insert(deck.Deal(two, &first));
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
    // An empty playlist deals position 0, as a random draw below 0 gives.
    EXPECT_EQ(deck.Deal({}, &first), 0);
}

}  // namespace
}  // namespace corvane::test
