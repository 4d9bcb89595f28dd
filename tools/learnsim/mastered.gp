# Facts mastered per week, one panel per learner profile, one line per way of practising.
# gnuplot -e "datafile='mastered.dat'; outfile='mastered.png'" mastered.gp
# The data file has nine blocks: quick, average, struggling, each with game, schedule off
# and flash cards; columns week, mean, sd.
if (!exists("datafile")) datafile = "mastered.dat"
if (!exists("outfile")) outfile = "mastered.png"

set terminal pngcairo size 1500,560 font "Sans,13" enhanced
set output outfile
set multiplot layout 1,3 title "Times-table facts mastered (of 78) after each week of 3 ten-minute sessions\n{/*0.8 mean of the simulated children; bars show the spread between children (1 sd)}" font "Sans,16"

set xrange [-0.2:4.2]
set yrange [0:80]
set xtics ("start" 0, "week 1" 1, "week 2" 2, "week 3" 3, "week 4" 4)
set ytics 10
set grid ytics lc rgb "#dddddd"
set key right top box opaque spacing 1.3
set border 3
set tics nomirror
set style line 1 lc rgb "#1b7837" lw 3 pt 7 ps 1.3
set style line 2 lc rgb "#e08214" lw 3 pt 5 ps 1.2 dt 2
set style line 3 lc rgb "#5e3c99" lw 3 pt 9 ps 1.4 dt 4

names = "Quick Average Struggling"
do for [p = 0:2] {
  set title sprintf("%s learner", word(names, p + 1)) font "Sans,15"
  if (p == 0) { set ylabel "facts mastered" } else { unset ylabel }
  # One legend, in the last panel, where the lines stay low.
  if (p == 2) { set key } else { unset key }
  plot datafile index (3 * p) using 1:2:3 with yerrorlines ls 1 title "in the game", \
       ''       index (3 * p + 1) using 1:2:3 with yerrorlines ls 2 title "game, spaced repeats off", \
       ''       index (3 * p + 2) using 1:2:3 with yerrorlines ls 3 title "flash cards"
}
unset multiplot
