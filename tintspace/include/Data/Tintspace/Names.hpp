// Data.Tintspace.Names: the 147 colour keywords of the extended colour keyword set, as
// constants and by name at run time.
//
// Each constant is a function template over the channel type (`aliceblue<double>()` …) that
// calls `sRGB24` with its three bytes at every use, so it asks of T what `sRGB24` asks (`Ord`
// and `Floating`) and keeps nothing. The nine aliases (`cyan` = `aqua`, `magenta` = `fuchsia`,
// and the seven names spelt with "grey" = those spelt with "gray") return their partner. `black`
// is Internal's zero colour, brought in here so that every keyword is a name of this module.
//
// `readColourName<Tag, T>(name)` runs in the caller's failing context `Tag` (any `MonadFail`
// record): `return_` of the colour of an exactly equal keyword (case and blanks matter), or
// `fail` with "Data.Tintspace.Names.readColourName: Unknown colour name " and the name as a
// string literal. Deciding costs one binary search over the sorted keywords.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Data/Tintspace/Internal.hpp"
#include "Data/Tintspace/SRGB.hpp"
#include "platform/Hkt.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Interfaces/MonadFail.hpp"

namespace Data::Tintspace::Names {

using Internal::black;
using Internal::Colour;

// None of these templates has a function parameter, so T cannot be deduced and callers must spell
// it out, as in `aliceblue<double>()`. The bytes are encoded sRGB on the scale 0 to 255, not
// linear amounts of light. `readColourName` never calls these functions: it builds its result from
// the bytes stored in a `NamedColour` entry. A changed byte here must therefore be changed in the
// matching entry too, or the constant and the name read at run time give different colours.
template <SRGB::OrdFloating T>
Colour<T> aliceblue() { return SRGB::sRGB24<T>(240, 248, 255); }
template <SRGB::OrdFloating T>
Colour<T> antiquewhite() { return SRGB::sRGB24<T>(250, 235, 215); }
template <SRGB::OrdFloating T>
Colour<T> aqua() { return SRGB::sRGB24<T>(0, 255, 255); }
template <SRGB::OrdFloating T>
Colour<T> aquamarine() { return SRGB::sRGB24<T>(127, 255, 212); }
template <SRGB::OrdFloating T>
Colour<T> azure() { return SRGB::sRGB24<T>(240, 255, 255); }
template <SRGB::OrdFloating T>
Colour<T> beige() { return SRGB::sRGB24<T>(245, 245, 220); }
template <SRGB::OrdFloating T>
Colour<T> bisque() { return SRGB::sRGB24<T>(255, 228, 196); }
// There is no `black` function between `bisque` and this one, where the alphabet would put it,
// because the using declaration above already supplies that name. A second definition here would
// compete with it.
template <SRGB::OrdFloating T>
Colour<T> blanchedalmond() { return SRGB::sRGB24<T>(255, 235, 205); }
template <SRGB::OrdFloating T>
Colour<T> blue() { return SRGB::sRGB24<T>(0, 0, 255); }
template <SRGB::OrdFloating T>
Colour<T> blueviolet() { return SRGB::sRGB24<T>(138, 43, 226); }
template <SRGB::OrdFloating T>
Colour<T> brown() { return SRGB::sRGB24<T>(165, 42, 42); }
template <SRGB::OrdFloating T>
Colour<T> burlywood() { return SRGB::sRGB24<T>(222, 184, 135); }
template <SRGB::OrdFloating T>
Colour<T> cadetblue() { return SRGB::sRGB24<T>(95, 158, 160); }
// Easily confused with `lawngreen`, (124, 252, 0), which is lower by 3 in both red and green. They
// are separate keywords and not aliases.
template <SRGB::OrdFloating T>
Colour<T> chartreuse() { return SRGB::sRGB24<T>(127, 255, 0); }
template <SRGB::OrdFloating T>
Colour<T> chocolate() { return SRGB::sRGB24<T>(210, 105, 30); }
template <SRGB::OrdFloating T>
Colour<T> coral() { return SRGB::sRGB24<T>(255, 127, 80); }
template <SRGB::OrdFloating T>
Colour<T> cornflowerblue() { return SRGB::sRGB24<T>(100, 149, 237); }
template <SRGB::OrdFloating T>
Colour<T> cornsilk() { return SRGB::sRGB24<T>(255, 248, 220); }
template <SRGB::OrdFloating T>
Colour<T> crimson() { return SRGB::sRGB24<T>(220, 20, 60); }
// Forwarding keeps the bytes in one place, so a change to `aqua` reaches this name as well. The
// call has no arguments through which a later declaration could be found, so `aqua` must be
// declared above this line. Alphabetical order ensures that for the aliases here: each partner
// sorts before its alias, as "gray" does before "grey".
template <SRGB::OrdFloating T>
Colour<T> cyan() { return aqua<T>(); }
template <SRGB::OrdFloating T>
Colour<T> darkblue() { return SRGB::sRGB24<T>(0, 0, 139); }
template <SRGB::OrdFloating T>
Colour<T> darkcyan() { return SRGB::sRGB24<T>(0, 139, 139); }
template <SRGB::OrdFloating T>
Colour<T> darkgoldenrod() { return SRGB::sRGB24<T>(184, 134, 11); }
// Despite its name this is lighter than `gray`: 169 against 128. From dark to light the neutral
// keywords run `dimgray` 105, `gray` 128, `darkgray` 169, `silver` 192, `lightgray` 211,
// `gainsboro` 220, `whitesmoke` 245, `white` 255. Do not swap values to make the names fit.
template <SRGB::OrdFloating T>
Colour<T> darkgray() { return SRGB::sRGB24<T>(169, 169, 169); }
// The other plain dark hues, `darkblue`, `darkcyan`, `darkmagenta` and `darkred`, use 139 for
// their non-zero bytes. Here 139 would be lighter than `green`, which is only 128, so the value
// 100 is no slip.
template <SRGB::OrdFloating T>
Colour<T> darkgreen() { return SRGB::sRGB24<T>(0, 100, 0); }
template <SRGB::OrdFloating T>
Colour<T> darkgrey() { return darkgray<T>(); }
template <SRGB::OrdFloating T>
Colour<T> darkkhaki() { return SRGB::sRGB24<T>(189, 183, 107); }
template <SRGB::OrdFloating T>
Colour<T> darkmagenta() { return SRGB::sRGB24<T>(139, 0, 139); }
template <SRGB::OrdFloating T>
Colour<T> darkolivegreen() { return SRGB::sRGB24<T>(85, 107, 47); }
template <SRGB::OrdFloating T>
Colour<T> darkorange() { return SRGB::sRGB24<T>(255, 140, 0); }
template <SRGB::OrdFloating T>
Colour<T> darkorchid() { return SRGB::sRGB24<T>(153, 50, 204); }
template <SRGB::OrdFloating T>
Colour<T> darkred() { return SRGB::sRGB24<T>(139, 0, 0); }
template <SRGB::OrdFloating T>
Colour<T> darksalmon() { return SRGB::sRGB24<T>(233, 150, 122); }
// Each byte is higher than in `seagreen`, (46, 139, 87), so this "dark" variant is in fact the
// lighter of the two.
template <SRGB::OrdFloating T>
Colour<T> darkseagreen() { return SRGB::sRGB24<T>(143, 188, 143); }
template <SRGB::OrdFloating T>
Colour<T> darkslateblue() { return SRGB::sRGB24<T>(72, 61, 139); }
template <SRGB::OrdFloating T>
Colour<T> darkslategray() { return SRGB::sRGB24<T>(47, 79, 79); }
template <SRGB::OrdFloating T>
Colour<T> darkslategrey() { return darkslategray<T>(); }
template <SRGB::OrdFloating T>
Colour<T> darkturquoise() { return SRGB::sRGB24<T>(0, 206, 209); }
template <SRGB::OrdFloating T>
Colour<T> darkviolet() { return SRGB::sRGB24<T>(148, 0, 211); }
template <SRGB::OrdFloating T>
Colour<T> deeppink() { return SRGB::sRGB24<T>(255, 20, 147); }
template <SRGB::OrdFloating T>
Colour<T> deepskyblue() { return SRGB::sRGB24<T>(0, 191, 255); }
template <SRGB::OrdFloating T>
Colour<T> dimgray() { return SRGB::sRGB24<T>(105, 105, 105); }
template <SRGB::OrdFloating T>
Colour<T> dimgrey() { return dimgray<T>(); }
template <SRGB::OrdFloating T>
Colour<T> dodgerblue() { return SRGB::sRGB24<T>(30, 144, 255); }
template <SRGB::OrdFloating T>
Colour<T> firebrick() { return SRGB::sRGB24<T>(178, 34, 34); }
template <SRGB::OrdFloating T>
Colour<T> floralwhite() { return SRGB::sRGB24<T>(255, 250, 240); }
template <SRGB::OrdFloating T>
Colour<T> forestgreen() { return SRGB::sRGB24<T>(34, 139, 34); }
template <SRGB::OrdFloating T>
Colour<T> fuchsia() { return SRGB::sRGB24<T>(255, 0, 255); }
template <SRGB::OrdFloating T>
Colour<T> gainsboro() { return SRGB::sRGB24<T>(220, 220, 220); }
template <SRGB::OrdFloating T>
Colour<T> ghostwhite() { return SRGB::sRGB24<T>(248, 248, 255); }
template <SRGB::OrdFloating T>
Colour<T> gold() { return SRGB::sRGB24<T>(255, 215, 0); }
template <SRGB::OrdFloating T>
Colour<T> goldenrod() { return SRGB::sRGB24<T>(218, 165, 32); }
// Half of the encoded scale is not half of the light. The sRGB curve takes 128 / 255, about 0.502,
// to a linear value of about 0.216, and linear channels are what a `Colour` holds.
template <SRGB::OrdFloating T>
Colour<T> gray() { return SRGB::sRGB24<T>(128, 128, 128); }
// Full green is `lime`, (0, 255, 0); this keyword stops at 128. Code that wants the pure green
// primary must not use this name, although `red` and `blue` do give their primaries at 255.
template <SRGB::OrdFloating T>
Colour<T> green() { return SRGB::sRGB24<T>(0, 128, 0); }
// Not the same colour as `yellowgreen`, (154, 205, 50): the order of the two words matters, and
// both are keywords.
template <SRGB::OrdFloating T>
Colour<T> greenyellow() { return SRGB::sRGB24<T>(173, 255, 47); }
template <SRGB::OrdFloating T>
Colour<T> grey() { return gray<T>(); }
template <SRGB::OrdFloating T>
Colour<T> honeydew() { return SRGB::sRGB24<T>(240, 255, 240); }
template <SRGB::OrdFloating T>
Colour<T> hotpink() { return SRGB::sRGB24<T>(255, 105, 180); }
template <SRGB::OrdFloating T>
Colour<T> indianred() { return SRGB::sRGB24<T>(205, 92, 92); }
template <SRGB::OrdFloating T>
Colour<T> indigo() { return SRGB::sRGB24<T>(75, 0, 130); }
template <SRGB::OrdFloating T>
Colour<T> ivory() { return SRGB::sRGB24<T>(255, 255, 240); }
template <SRGB::OrdFloating T>
Colour<T> khaki() { return SRGB::sRGB24<T>(240, 230, 140); }
template <SRGB::OrdFloating T>
Colour<T> lavender() { return SRGB::sRGB24<T>(230, 230, 250); }
template <SRGB::OrdFloating T>
Colour<T> lavenderblush() { return SRGB::sRGB24<T>(255, 240, 245); }
template <SRGB::OrdFloating T>
Colour<T> lawngreen() { return SRGB::sRGB24<T>(124, 252, 0); }
template <SRGB::OrdFloating T>
Colour<T> lemonchiffon() { return SRGB::sRGB24<T>(255, 250, 205); }
template <SRGB::OrdFloating T>
Colour<T> lightblue() { return SRGB::sRGB24<T>(173, 216, 230); }
template <SRGB::OrdFloating T>
Colour<T> lightcoral() { return SRGB::sRGB24<T>(240, 128, 128); }
template <SRGB::OrdFloating T>
Colour<T> lightcyan() { return SRGB::sRGB24<T>(224, 255, 255); }
template <SRGB::OrdFloating T>
Colour<T> lightgoldenrodyellow() { return SRGB::sRGB24<T>(250, 250, 210); }
template <SRGB::OrdFloating T>
Colour<T> lightgray() { return SRGB::sRGB24<T>(211, 211, 211); }
template <SRGB::OrdFloating T>
Colour<T> lightgreen() { return SRGB::sRGB24<T>(144, 238, 144); }
template <SRGB::OrdFloating T>
Colour<T> lightgrey() { return lightgray<T>(); }
// Slightly darker than `pink`, (255, 192, 203): green and blue are each lower by 10, whatever the
// names suggest.
template <SRGB::OrdFloating T>
Colour<T> lightpink() { return SRGB::sRGB24<T>(255, 182, 193); }
template <SRGB::OrdFloating T>
Colour<T> lightsalmon() { return SRGB::sRGB24<T>(255, 160, 122); }
template <SRGB::OrdFloating T>
Colour<T> lightseagreen() { return SRGB::sRGB24<T>(32, 178, 170); }
template <SRGB::OrdFloating T>
Colour<T> lightskyblue() { return SRGB::sRGB24<T>(135, 206, 250); }
// The bytes are 7, 8 and 9 times 17, while `slategray` has 7, 8 and 9 times 16, so the two differ
// by only 7, 8 and 9.
template <SRGB::OrdFloating T>
Colour<T> lightslategray() { return SRGB::sRGB24<T>(119, 136, 153); }
template <SRGB::OrdFloating T>
Colour<T> lightslategrey() { return lightslategray<T>(); }
template <SRGB::OrdFloating T>
Colour<T> lightsteelblue() { return SRGB::sRGB24<T>(176, 196, 222); }
template <SRGB::OrdFloating T>
Colour<T> lightyellow() { return SRGB::sRGB24<T>(255, 255, 224); }
template <SRGB::OrdFloating T>
Colour<T> lime() { return SRGB::sRGB24<T>(0, 255, 0); }
template <SRGB::OrdFloating T>
Colour<T> limegreen() { return SRGB::sRGB24<T>(50, 205, 50); }
template <SRGB::OrdFloating T>
Colour<T> linen() { return SRGB::sRGB24<T>(250, 240, 230); }
template <SRGB::OrdFloating T>
Colour<T> magenta() { return fuchsia<T>(); }
template <SRGB::OrdFloating T>
Colour<T> maroon() { return SRGB::sRGB24<T>(128, 0, 0); }
// Each byte is about four fifths of the one in `aquamarine`, (127, 255, 212): for example 255 ×
// 0.8 = 204, next to the 205 here.
template <SRGB::OrdFloating T>
Colour<T> mediumaquamarine() { return SRGB::sRGB24<T>(102, 205, 170); }
template <SRGB::OrdFloating T>
Colour<T> mediumblue() { return SRGB::sRGB24<T>(0, 0, 205); }
template <SRGB::OrdFloating T>
Colour<T> mediumorchid() { return SRGB::sRGB24<T>(186, 85, 211); }
template <SRGB::OrdFloating T>
Colour<T> mediumpurple() { return SRGB::sRGB24<T>(147, 112, 219); }
template <SRGB::OrdFloating T>
Colour<T> mediumseagreen() { return SRGB::sRGB24<T>(60, 179, 113); }
// The brightest of the slate blues: `slateblue` is (106, 90, 205) and `darkslateblue` is (72, 61,
// 139), both lower in every channel.
template <SRGB::OrdFloating T>
Colour<T> mediumslateblue() { return SRGB::sRGB24<T>(123, 104, 238); }
template <SRGB::OrdFloating T>
Colour<T> mediumspringgreen() { return SRGB::sRGB24<T>(0, 250, 154); }
template <SRGB::OrdFloating T>
Colour<T> mediumturquoise() { return SRGB::sRGB24<T>(72, 209, 204); }
template <SRGB::OrdFloating T>
Colour<T> mediumvioletred() { return SRGB::sRGB24<T>(199, 21, 133); }
template <SRGB::OrdFloating T>
Colour<T> midnightblue() { return SRGB::sRGB24<T>(25, 25, 112); }
template <SRGB::OrdFloating T>
Colour<T> mintcream() { return SRGB::sRGB24<T>(245, 255, 250); }
template <SRGB::OrdFloating T>
Colour<T> mistyrose() { return SRGB::sRGB24<T>(255, 228, 225); }
template <SRGB::OrdFloating T>
Colour<T> moccasin() { return SRGB::sRGB24<T>(255, 228, 181); }
template <SRGB::OrdFloating T>
Colour<T> navajowhite() { return SRGB::sRGB24<T>(255, 222, 173); }
// With 128 in blue this is a little darker than `darkblue`, which has 139. In the same way
// `maroon` lies just below `darkred`, and `purple` just below `darkmagenta`.
template <SRGB::OrdFloating T>
Colour<T> navy() { return SRGB::sRGB24<T>(0, 0, 128); }
template <SRGB::OrdFloating T>
Colour<T> oldlace() { return SRGB::sRGB24<T>(253, 245, 230); }
template <SRGB::OrdFloating T>
Colour<T> olive() { return SRGB::sRGB24<T>(128, 128, 0); }
template <SRGB::OrdFloating T>
Colour<T> olivedrab() { return SRGB::sRGB24<T>(107, 142, 35); }
template <SRGB::OrdFloating T>
Colour<T> orange() { return SRGB::sRGB24<T>(255, 165, 0); }
// `orange`, `darkorange` and this colour share red 255 and blue 0, and differ only in green: 165,
// 140 and 69.
template <SRGB::OrdFloating T>
Colour<T> orangered() { return SRGB::sRGB24<T>(255, 69, 0); }
template <SRGB::OrdFloating T>
Colour<T> orchid() { return SRGB::sRGB24<T>(218, 112, 214); }
template <SRGB::OrdFloating T>
Colour<T> palegoldenrod() { return SRGB::sRGB24<T>(238, 232, 170); }
template <SRGB::OrdFloating T>
Colour<T> palegreen() { return SRGB::sRGB24<T>(152, 251, 152); }
template <SRGB::OrdFloating T>
Colour<T> paleturquoise() { return SRGB::sRGB24<T>(175, 238, 238); }
// No plain "violetred" keyword exists to compare with; the nearest name is `mediumvioletred`,
// (199, 21, 133).
template <SRGB::OrdFloating T>
Colour<T> palevioletred() { return SRGB::sRGB24<T>(219, 112, 147); }
template <SRGB::OrdFloating T>
Colour<T> papayawhip() { return SRGB::sRGB24<T>(255, 239, 213); }
template <SRGB::OrdFloating T>
Colour<T> peachpuff() { return SRGB::sRGB24<T>(255, 218, 185); }
template <SRGB::OrdFloating T>
Colour<T> peru() { return SRGB::sRGB24<T>(205, 133, 63); }
template <SRGB::OrdFloating T>
Colour<T> pink() { return SRGB::sRGB24<T>(255, 192, 203); }
template <SRGB::OrdFloating T>
Colour<T> plum() { return SRGB::sRGB24<T>(221, 160, 221); }
template <SRGB::OrdFloating T>
Colour<T> powderblue() { return SRGB::sRGB24<T>(176, 224, 230); }
template <SRGB::OrdFloating T>
Colour<T> purple() { return SRGB::sRGB24<T>(128, 0, 128); }
template <SRGB::OrdFloating T>
Colour<T> red() { return SRGB::sRGB24<T>(255, 0, 0); }
template <SRGB::OrdFloating T>
Colour<T> rosybrown() { return SRGB::sRGB24<T>(188, 143, 143); }
template <SRGB::OrdFloating T>
Colour<T> royalblue() { return SRGB::sRGB24<T>(65, 105, 225); }
template <SRGB::OrdFloating T>
Colour<T> saddlebrown() { return SRGB::sRGB24<T>(139, 69, 19); }
template <SRGB::OrdFloating T>
Colour<T> salmon() { return SRGB::sRGB24<T>(250, 128, 114); }
template <SRGB::OrdFloating T>
Colour<T> sandybrown() { return SRGB::sRGB24<T>(244, 164, 96); }
template <SRGB::OrdFloating T>
Colour<T> seagreen() { return SRGB::sRGB24<T>(46, 139, 87); }
template <SRGB::OrdFloating T>
Colour<T> seashell() { return SRGB::sRGB24<T>(255, 245, 238); }
template <SRGB::OrdFloating T>
Colour<T> sienna() { return SRGB::sRGB24<T>(160, 82, 45); }
template <SRGB::OrdFloating T>
Colour<T> silver() { return SRGB::sRGB24<T>(192, 192, 192); }
// Differs from `lightskyblue` in the blue byte alone, 235 against 250.
template <SRGB::OrdFloating T>
Colour<T> skyblue() { return SRGB::sRGB24<T>(135, 206, 235); }
template <SRGB::OrdFloating T>
Colour<T> slateblue() { return SRGB::sRGB24<T>(106, 90, 205); }
template <SRGB::OrdFloating T>
Colour<T> slategray() { return SRGB::sRGB24<T>(112, 128, 144); }
template <SRGB::OrdFloating T>
Colour<T> slategrey() { return slategray<T>(); }
template <SRGB::OrdFloating T>
Colour<T> snow() { return SRGB::sRGB24<T>(255, 250, 250); }
template <SRGB::OrdFloating T>
Colour<T> springgreen() { return SRGB::sRGB24<T>(0, 255, 127); }
template <SRGB::OrdFloating T>
Colour<T> steelblue() { return SRGB::sRGB24<T>(70, 130, 180); }
// Shares its name with the tangent function of the standard maths library. This one takes no
// arguments and needs an explicit T, so writing `Names::tan<T>()` in full keeps the two apart for
// readers.
template <SRGB::OrdFloating T>
Colour<T> tan() { return SRGB::sRGB24<T>(210, 180, 140); }
template <SRGB::OrdFloating T>
Colour<T> teal() { return SRGB::sRGB24<T>(0, 128, 128); }
template <SRGB::OrdFloating T>
Colour<T> thistle() { return SRGB::sRGB24<T>(216, 191, 216); }
template <SRGB::OrdFloating T>
Colour<T> tomato() { return SRGB::sRGB24<T>(255, 99, 71); }
template <SRGB::OrdFloating T>
Colour<T> turquoise() { return SRGB::sRGB24<T>(64, 224, 208); }
template <SRGB::OrdFloating T>
Colour<T> violet() { return SRGB::sRGB24<T>(238, 130, 238); }
template <SRGB::OrdFloating T>
Colour<T> wheat() { return SRGB::sRGB24<T>(245, 222, 179); }
template <SRGB::OrdFloating T>
Colour<T> white() { return SRGB::sRGB24<T>(255, 255, 255); }
template <SRGB::OrdFloating T>
Colour<T> whitesmoke() { return SRGB::sRGB24<T>(245, 245, 245); }
template <SRGB::OrdFloating T>
Colour<T> yellow() { return SRGB::sRGB24<T>(255, 255, 0); }
template <SRGB::OrdFloating T>
Colour<T> yellowgreen() { return SRGB::sRGB24<T>(154, 205, 50); }

namespace detail {
// A keyword and its sRGB bytes.
struct NamedColour {
  // A view does not own its characters, so the text behind it must live at least as long as the
  // entry. The binary search depends on the order of this field, so a new keyword has to go in at
  // its sorted place: "aqua" before "aquamarine", and "darkgray", "darkgreen", "darkgrey" in that
  // order.
  std::string_view name;
  // The three bytes share one type, so a brace initialiser with two of them exchanged still
  // compiles and yields another colour. The order is red, green, blue, as `sRGB24` takes them.
  // Inside the struct these names hide the colour functions `red`, `green` and `blue`, so
  // `entry->red` is a byte and not a call.
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

// The entry whose keyword equals `name` exactly, or null.
const NamedColour* findColourName(std::string_view name);
// The failure message for a name that is no keyword.
std::string unknownColourName(std::string_view name);
}  // namespace detail

// The colour of a keyword in the caller's failing context. Call as
// `readColourName<Maybe_, double>("teal")`.
template <class Tag, SRGB::OrdFloating T>
  requires platform::IsMonadFail<Tag>
platform::Ap<Tag, Colour<T>> readColourName(std::string_view name) {
  // The lookup depends on neither Tag nor T, so it can be an ordinary function shared by all
  // instantiations. The pointer is only read here and never freed.
  const detail::NamedColour* entry = detail::findColourName(name);
  // Returning at once protects the reads of `entry` below from a null pointer. The message is
  // built on this path only, so a successful lookup makes no string. `Colour<T>` is given
  // explicitly because a message says nothing about the type of the missing result, and `template`
  // is required because `MonadFail<Tag>` depends on a template parameter.
  if (!entry) return platform::MonadFail<Tag>::template fail<Colour<T>>(detail::unknownColourName(name));
  // "black" is the one keyword of the bytes (0, 0, 0): the zero colour itself.
  const bool isBlack = entry->red == 0 && entry->green == 0 && entry->blue == 0;
  // Only the chosen side of the conditional runs, so black skips the byte conversion. The test has
  // to look at all three bytes, since other keywords have zeros as well: bytes (0, 128, 128),
  // those of `teal`, start with a zero but still go through `sRGB24`, as do (0, 0, 128) of `navy`.
  // The colour is computed before `return_` wraps it, so the work is done here whatever Tag is.
  return platform::Monad<Tag>::return_(isBlack ? black<T>() : SRGB::sRGB24<T>(entry->red, entry->green, entry->blue));
}

}  // namespace Data::Tintspace::Names
