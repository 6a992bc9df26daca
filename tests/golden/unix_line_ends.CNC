; A program written on Linux: every line ends in LF alone
G71
G01 X0 Y0 Z5 ; above the work
G01 X20 Y0 Z-1
G01 X20 Y10 Z-1
G02 X30 Y20 I10 J0 Z-1
G01 X0 Y0 Z5
M02
