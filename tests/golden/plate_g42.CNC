; A plate with a round bump, a notch and a shallow rounded recess, counter-clockwise
; with the tool on the right (outside the outline)
G71
G01 X-20 Y0 Z5
G01 X-20 Y0 Z-1
G42
G01 X-20 Y0 Z-1 ; lead-in along the first edge
G01 X0 Y0 Z-1
G01 X100 Y0 Z-1
G01 X100 Y30 Z-1
G03 X100 Y70 I0 J20 Z-1 ; bump, centre by I and J
G01 X60 Y70 Z-1
G01 X60 Y40 Z-1
G01 X30 Y40 Z-1
G01 X30 Y70 Z-1
G01 X0 Y70 Z-1
G01 X0 Y50 Z-1
G03 X0 Y30 R15 Z-1 ; recess, centre by R
G01 X0 Y0 Z-1
G01 X20 Y0 Z-1 ; overlap the start
G01 X20 Y0 Z5
G40
M30
