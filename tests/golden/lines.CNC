; Travel above the work, a plunge, a square cut, back to the origin
G71
G01 X50 Y0 Z5
G01 X50 Y0 Z-1
G01 X100 Y0 Z-1
G01 X100 Y50 Z-1
G01 X50 Y50 Z-1
G01 X50 Y0 Z-1
G01 Z5
M30
