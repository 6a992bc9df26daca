; A full circle of 5000 mm radius (500,000 steps at G71), for timing a whole run.
G71
G01 X5000 Y0 Z-1
G02 X5000 Y0 I-5000 J0 Z-1
G01 X0 Y0 Z5
M30
