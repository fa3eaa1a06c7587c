// SPDX-License-Identifier: GPL-3.0-or-later
#include "recipes.h"

// Maps sound names, and pairs of sound and event names, to the functions that synthesise them, in
// two constant tables with a search over each. Both tables are built on the first call that asks
// for them and stay in place until the program exits, so references and pointers handed out remain
// valid. The searches fetch their table themselves, so no call has to come first. Names must match
// exactly, letter case and spaces included.
const std::vector<Recipe> &recipes()
{
    // Lengths differ so no two sounds share a repetition period; the slow
    // ones (waves, storm) get longer loops to fit enough of their cycles.
    static const std::vector<Recipe> all = {
        {"Airplane", 64, recipe::airplane},
        {"Air Conditioner", 60, recipe::airConditioner},
        {"Wave on the beach", 90, recipe::waves},
        {"Frogs and birds", 75, recipe::frogsAndBirds},
        {"Rainforest", 80, recipe::rainforest},
        {"Wind in space", 84, recipe::windInSpace},
        {"Nightingale", 78, recipe::nightingale},
        {"Rain", 66, recipe::rain},
        {"Thunderstorm and light rain", 96, recipe::thunderstorm},
        {"Airport", 82, recipe::airport},
        {"City Downtown", 76, recipe::cityDowntown},
        {"Train", 70, recipe::train},
        {"Coffee shop", 72, recipe::coffeeShop},
        {"Fire", 68, recipe::fire},
        {"Call center", 74, recipe::callCenter},
    };
    return all;
}

// Gives a pointer into the static table, which the caller must not delete, or null when no name is
// equal. "Coffee shop" is found, "Coffee Shop" is not.
const Recipe *findRecipe(std::string_view name)
{
    for (const Recipe &r : recipes())
        if (r.name == name)
            return &r;
    return nullptr;
}

const std::vector<EventRecipe> &eventRecipes()
{
    // The sound column repeats the spelling used in recipes(), but nothing here ties the two
    // tables together, so a renamed sound has to change in both.
    static const std::vector<EventRecipe> all = {
        {"Fire", "snap", recipe::fireSnap},
        {"Fire", "settle", recipe::fireSettle},
        {"Fire", "sap", recipe::fireSap},
        {"Thunderstorm and light rain", "strike", recipe::thunderStrike},
        {"Nightingale", "song", recipe::nightingaleSong},
        {"Wave on the beach", "wave", recipe::beachWave},
        {"Wave on the beach", "set", recipe::waveSet},
        {"Airport", "announcement", recipe::airportAnnouncement},
        {"Airport", "case", recipe::airportCase},
        {"Airport", "steps", recipe::airportSteps},
        {"Airport", "takeoff", recipe::airportTakeoff},
        {"City Downtown", "motorbike", recipe::cityMotorbike},
        {"City Downtown", "truck", recipe::cityTruck},
        {"City Downtown", "busbrake", recipe::cityBusBrake},
        {"City Downtown", "siren", recipe::citySiren},
        {"City Downtown", "steps", recipe::citySteps},
        {"Coffee shop", "clink", recipe::coffeeClink},
        {"Coffee shop", "cutlery", recipe::coffeeCutlery},
        {"Coffee shop", "doorbell", recipe::coffeeDoorBell},
        {"Coffee shop", "laugh", recipe::coffeeLaugh},
        {"Call center", "ring", recipe::callCenterRing},
        {"Rainforest", "call", recipe::rainforestCall},
    };
    return all;
}

const EventRecipe *findEventRecipe(std::string_view sound, std::string_view event)
{
    // Both names have to match because event names repeat between sounds: for "City Downtown" and
    // "steps" the search passes the Airport row of the same event and stops at citySteps.
    for (const EventRecipe &r : eventRecipes())
        if (r.sound == sound && r.event == event)
            return &r;
    return nullptr;
}
