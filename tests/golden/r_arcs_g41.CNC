; A clockwise outline cut outside under G41, with arcs by a negative radius
G71
G01 X0 Y0 Z5
G01 X0 Y0 Z-1
G41
G01 X10 Y10 Z-1
G01 X10 Y50 Z-1
G02 X30 Y70 R-20 Z-1
G02 X50 Y50 R-20 Z-1
G01 X50 Y10 Z-1
G01 X10 Y10 Z-1
G40
G01 X0 Y0 Z5
M02
