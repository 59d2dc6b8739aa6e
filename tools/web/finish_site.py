#!/usr/bin/env python3
"""Finishes the browser build's folder: writes the service worker from its template, with the
list of files it keeps for offline play and a version made from their contents (a new build,
a new version, so the browser drops the old copy), and beside each file a brotli (.br) and a
gzip (.gz) copy for servers that send them as they are.

    finish_site.py --folder DIR --worker TEMPLATE --brotli BROTLI FILE...
"""
import argparse
import gzip
import hashlib
import json
import os
import subprocess
import sys

# Already compressed: a second compression only costs time.
STORED_AS_IS = ('.png',)


def compress(path, brotli):
    with open(path, 'rb') as source:
        data = source.read()
    with open(path + '.gz.tmp', 'wb') as out:
        out.write(gzip.compress(data, compresslevel=9, mtime=0))
    os.replace(path + '.gz.tmp', path + '.gz')
    subprocess.run([brotli, '--best', '--force', '--output=' + path + '.br', path], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--folder', required=True)
    parser.add_argument('--worker', required=True, help='the service worker template')
    parser.add_argument('--brotli', required=True, help='the brotli program')
    parser.add_argument('files', nargs='+', help='the site files, relative to the folder')
    options = parser.parse_args()

    digest = hashlib.sha256()
    for name in options.files:
        path = os.path.join(options.folder, name)
        if os.path.sep in os.path.normpath(name) or not os.path.isfile(path):
            sys.exit(f'finish_site: {path} is not a file of the folder')
        digest.update(name.encode() + b'\0')
        with open(path, 'rb') as source:
            digest.update(source.read())
    version = digest.hexdigest()[:16]

    with open(options.worker, encoding='utf-8') as template:
        worker = template.read()
    for mark in ('@VERSION@', '@FILES@'):
        if mark not in worker:
            sys.exit(f'finish_site: {options.worker} lacks {mark}')
    # The page is asked for by its folder as well as by name.
    cached = ['./'] + [name for name in options.files]
    worker = worker.replace('@VERSION@', json.dumps(version)).replace('@FILES@', json.dumps(cached))
    worker_path = os.path.join(options.folder, 'sw.js')
    with open(worker_path + '.tmp', 'w', encoding='utf-8') as out:
        out.write(worker)
    os.replace(worker_path + '.tmp', worker_path)

    for name in options.files + ['sw.js']:
        if not name.endswith(STORED_AS_IS):
            compress(os.path.join(options.folder, name), options.brotli)
    print(f'finish_site: version {version}, {len(options.files) + 1} files')


if __name__ == '__main__':
    main()
