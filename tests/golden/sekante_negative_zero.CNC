; A line that meets the next arc's offset a hair before its own offset end:
; the parameter is negative and rounds to zero at four decimals
G71
G01 X0 Y0 Z-1
G41
G01 X0 Y-0.1 Z-1
G01 X60 Y0 Z-1
G03 X80 Y20 I0 J20 Z-1
G40
G01 X100 Y0 Z-1
M02
