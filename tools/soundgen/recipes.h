// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "oneshot.h"

#include <string_view>
#include <vector>

class Loop;
class Random;

// One sound of the catalogue: its name (the file's base name), the loop's
// length in whole seconds and the function that synthesises it.
struct Recipe
{
    std::string_view name;
    int seconds;
    void (*render)(Loop &, Random &);
};

const std::vector<Recipe> &recipes();
const Recipe *findRecipe(std::string_view name);

// One kind of event of a sound's scene (assets/scenes/<sound>.json names
// them): the function that synthesises variant `index` of `count`, at its
// natural level (the generator sets the level of the kind as a whole, and
// keeps the differences between its variants). Variants may spread over a
// range by their index (near to far, small to large).
struct EventRecipe
{
    std::string_view sound;
    std::string_view event;
    OneShot (*render)(Random &, int rate, int index, int count);
};

const std::vector<EventRecipe> &eventRecipes();
const EventRecipe *findEventRecipe(std::string_view sound, std::string_view event);

namespace recipe {
// weather.cpp
void rain(Loop &, Random &);
void thunderstorm(Loop &, Random &);
OneShot thunderStrike(Random &, int rate, int index, int count);
void windInSpace(Loop &, Random &);
// water.cpp
void waves(Loop &, Random &);
OneShot beachWave(Random &, int rate, int index, int count);
OneShot waveSet(Random &, int rate, int index, int count);
// wildlife.cpp
void frogsAndBirds(Loop &, Random &);
void rainforest(Loop &, Random &);
OneShot rainforestCall(Random &, int rate, int index, int count);
void nightingale(Loop &, Random &);
OneShot nightingaleSong(Random &, int rate, int index, int count);
// fire.cpp
void fire(Loop &, Random &);
OneShot fireSnap(Random &, int rate, int index, int count);
OneShot fireSettle(Random &, int rate, int index, int count);
OneShot fireSap(Random &, int rate, int index, int count);
// machines.cpp
void airplane(Loop &, Random &);
void airConditioner(Loop &, Random &);
void train(Loop &, Random &);
// places.cpp
void airport(Loop &, Random &);
OneShot airportAnnouncement(Random &, int rate, int index, int count);
OneShot airportCase(Random &, int rate, int index, int count);
OneShot airportSteps(Random &, int rate, int index, int count);
OneShot airportTakeoff(Random &, int rate, int index, int count);
void cityDowntown(Loop &, Random &);
OneShot cityMotorbike(Random &, int rate, int index, int count);
OneShot cityTruck(Random &, int rate, int index, int count);
OneShot cityBusBrake(Random &, int rate, int index, int count);
OneShot citySiren(Random &, int rate, int index, int count);
OneShot citySteps(Random &, int rate, int index, int count);
void coffeeShop(Loop &, Random &);
OneShot coffeeClink(Random &, int rate, int index, int count);
OneShot coffeeCutlery(Random &, int rate, int index, int count);
OneShot coffeeDoorBell(Random &, int rate, int index, int count);
OneShot coffeeLaugh(Random &, int rate, int index, int count);
void callCenter(Loop &, Random &);
OneShot callCenterRing(Random &, int rate, int index, int count);
} // namespace recipe
