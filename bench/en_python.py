# A Python solution that carries the program PROGRAM within itself and runs
# it from a memfd, on stdout: a run sees its own file only, not one beside
# it, and pays the interpreter's start-up as a class in Python does.
#   python3 en_python.py PROGRAM NAME > NAME.py
import base64
import sys

programme = base64.b64encode(open(sys.argv[1], 'rb').read()).decode()
print(f"""import base64, os
fd = os.memfd_create('{sys.argv[2]}')
os.write(fd, base64.b64decode('{programme}'))
os.execv('/proc/self/fd/%d' % fd, ['{sys.argv[2]}'])""")
