#pragma once

// A float in fixed notation with 0 to 3 decimals, exactly as printf("%.*f") prints it in the C
// locale (round half to even on the exact binary value, "-0.00" for small negatives), but fast
// and never following the process locale. Writes at most 60 characters; returns the end.
char* FormatFixed(char* out, float value, int decimals);
