// The decimal separator of the user's regional settings, read from the C
// library's locale for numbers, so the window and the batch mode write the
// same log.
#pragma once

// The separator of the numeric locale that the environment names (LC_ALL,
// LC_NUMERIC, LANG): "," under German settings; "." where that locale is not
// installed or its separator is not a single ASCII byte. The process's
// numeric locale is the same afterwards; not for use while other threads
// format numbers.
char LocaleDecimalSeparator();
