// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

namespace recipe {
// weather.cpp
void rain(Loop &, Random &);
void thunderstorm(Loop &, Random &);
void windInSpace(Loop &, Random &);
// water.cpp
void waves(Loop &, Random &);
// wildlife.cpp
void frogsAndBirds(Loop &, Random &);
void rainforest(Loop &, Random &);
void nightingale(Loop &, Random &);
// fire.cpp
void fire(Loop &, Random &);
// machines.cpp
void airplane(Loop &, Random &);
void airConditioner(Loop &, Random &);
void train(Loop &, Random &);
// places.cpp
void airport(Loop &, Random &);
void cityDowntown(Loop &, Random &);
void coffeeShop(Loop &, Random &);
void callCenter(Loop &, Random &);
} // namespace recipe
