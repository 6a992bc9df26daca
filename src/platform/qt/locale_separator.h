#pragma once

// The decimal separator of the user's regional settings ("," under German
// settings); "." where the settings name one that is not a single ASCII byte.
char LocaleDecimalSeparator();
